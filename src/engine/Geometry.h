#pragma once
// The small value types of the scene graph: points, rectangles, premultiplied colours and the 2D
// affine transform that carries a visual's local coordinates to screen pixels.

#include <algorithm>
#include <cmath>

namespace ostrel {

struct Vec2 {
  float x = 0;
  float y = 0;
  friend bool operator==(Vec2, Vec2) = default;
};

// An axis-aligned rectangle from (x0, y0) to (x1, y1); y grows downward.
struct Rect {
  float x0 = 0;
  float y0 = 0;
  float x1 = 0;
  float y1 = 0;
  [[nodiscard]] float width() const { return x1 - x0; }
  [[nodiscard]] float height() const { return y1 - y0; }
  [[nodiscard]] bool empty() const { return !(x1 > x0 && y1 > y0); }
  // Edges included: a point on the border is inside.
  [[nodiscard]] bool contains(Vec2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
  [[nodiscard]] bool intersects(const Rect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// Premultiplied by alpha: half-transparent white is (0.5, 0.5, 0.5, 0.5).
struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  static constexpr Color straight(float r, float g, float b, float a) { return {r * a, g * a, b * a, a}; }
  [[nodiscard]] Color clamped() const {
    return {std::clamp(r, 0.0f, 1.0f), std::clamp(g, 0.0f, 1.0f), std::clamp(b, 0.0f, 1.0f), std::clamp(a, 0.0f, 1.0f)};
  }
  [[nodiscard]] Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  [[nodiscard]] bool invisible() const { return r <= 0 && g <= 0 && b <= 0 && a <= 0; }
  friend bool operator==(const Color&, const Color&) = default;
};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
  float a = 1;
  float b = 0;
  float c = 0;
  float d = 1;
  float tx = 0;
  float ty = 0;

  static Affine translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  // Scale first, then rotation (degrees, clockwise on screen since y points down), then the move.
  static Affine compose(Vec2 location, Vec2 scale, float degrees) {
    // Nearly every visual is upright; the sine and cosine of nothing are not worth asking for.
    if (degrees == 0) return {scale.x, 0, 0, scale.y, location.x, location.y};
    const float rad = degrees * 3.14159265358979f / 180.0f;
    const float cs = std::cos(rad);
    const float sn = std::sin(rad);
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, location.x, location.y};
  }
  [[nodiscard]] Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // this after `inner`: first inner, then this.
  [[nodiscard]] Affine operator*(const Affine& in) const {
    return {a * in.a + c * in.b, b * in.a + d * in.b,        a * in.c + c * in.d,
            b * in.c + d * in.d, a * in.tx + c * in.ty + tx, b * in.tx + d * in.ty + ty};
  }
  [[nodiscard]] float scaleX() const { return std::hypot(a, b); }
  [[nodiscard]] float scaleY() const { return std::hypot(c, d); }
  [[nodiscard]] bool axisAligned() const { return b == 0 && c == 0; }
  [[nodiscard]] Affine inverse() const {
    const float det = a * d - b * c;
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  // The bounding box of a local rectangle once transformed.
  [[nodiscard]] Rect bounds(const Rect& r) const {
    const Vec2 p[4] = {apply({r.x0, r.y0}), apply({r.x1, r.y0}), apply({r.x0, r.y1}), apply({r.x1, r.y1})};
    Rect out{p[0].x, p[0].y, p[0].x, p[0].y};
    for (const auto& q : p) {
      out.x0 = std::min(out.x0, q.x);
      out.y0 = std::min(out.y0, q.y);
      out.x1 = std::max(out.x1, q.x);
      out.y1 = std::max(out.y1, q.y);
    }
    return out;
  }
};

}  // namespace ostrel
