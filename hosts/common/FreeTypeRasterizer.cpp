/*
 * Turns font bytes into faces that give metrics, rendered glyph coverage and pair kerning. open()
 * wraps the bytes in a FontFile, or reuses the last one when the content matches, and gives each
 * FreeTypeFace its own FT_Size on the shared FT_Face. That face has one active size and one glyph
 * slot, so glyph() activates its size first and copies the bitmap out before returning. Kerning
 * asks FreeType first, then PairKerning, which reads the positioning table itself and answers in
 * font units. Ownership runs from face to file to library, so each is released before what it
 * depends on.
 */
#include "hosts/common/FreeTypeRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H
#include FT_SIZES_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <unordered_map>

namespace ostrel::host {

struct FreeTypeRasterizer::Library {
  FT_Library library = nullptr;
  Library() {
    // A failed start leaves null, which open() answers with no face and the destructor skips.
    if (FT_Init_FreeType(&library) != 0) library = nullptr;
  }
  ~Library() {
    if (library) FT_Done_FreeType(library);
  }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
};

namespace {

// Bounds-checked big-endian reads over a font table; a read past the end gives 0.
class TableReader {
public:
  explicit TableReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  [[nodiscard]] std::uint16_t u16(std::size_t at) const {
    if (at + 2 > bytes_.size()) return 0;
    return static_cast<std::uint16_t>((bytes_[at] << 8) | bytes_[at + 1]);
  }
  [[nodiscard]] std::int16_t s16(std::size_t at) const { return static_cast<std::int16_t>(u16(at)); }
  // The halves are checked separately, so a value cut off by the end of the table keeps its high
  // half and reads 0 for the rest.
  [[nodiscard]] std::uint32_t u32(std::size_t at) const {
    return (static_cast<std::uint32_t>(u16(at)) << 16) | u16(at + 2);
  }
  [[nodiscard]] bool has(std::size_t at, std::size_t length) const { return at + length <= bytes_.size(); }

private:
  std::span<const std::uint8_t> bytes_;
};

// Pair kerning from the font's positioning table ("kern" feature, pair adjustment lookups), which is where
// OpenType fonts keep it; FreeType's own kerning reads only the old TrueType table.
class PairKerning {
public:
  // read_ views the buffer of table_, so table_ has to be declared first and must not be resized
  // afterwards. A table shorter than the 10-byte header, such as the empty one of a font without
  // GPOS, leaves no lookups and every adjustment is 0.
  explicit PairKerning(std::vector<std::uint8_t> gpos) : table_(std::move(gpos)), read_(table_) {
    if (table_.size() < 10) return;
    collectLookups();
  }

  // Horizontal adjustment in font units.
  [[nodiscard]] int adjustment(std::uint16_t left, std::uint16_t right) const {
    int total = 0;
    for (const auto& subtables : lookups_) {
      for (const auto subtable : subtables) {
        // Within one lookup the first subtable that knows the pair decides, even with the value 0;
        // separate lookups add up. Lookups giving -40 and 10 make -30.
        if (const auto value = pairValue(subtable, left, right)) {
          total += *value;
          break;
        }
      }
    }
    return total;
  }

private:
  static constexpr std::uint16_t kPairAdjustment = 2;
  static constexpr std::uint16_t kExtension = 9;

  // Follows the feature list to the "kern" features, gathers their lookup indexes, and keeps the
  // absolute offsets of the pair subtables, grouped by lookup. Scripts and languages are not
  // consulted: a "kern" feature of any of them counts.
  void collectLookups() {
    const std::size_t featureList = read_.u16(6);
    const std::size_t lookupList = read_.u16(8);
    std::vector<std::uint16_t> indexes;
    const auto featureCount = read_.u16(featureList);
    for (std::size_t i = 0; i < featureCount; ++i) {
      // A feature record is a 4-byte tag and a 2-byte offset counted from the start of the feature
      // list. has() must come before memcmp, which reads the table without the reader's bounds
      // check.
      const std::size_t record = featureList + 2 + i * 6;
      if (!read_.has(record, 6) || std::memcmp(table_.data() + record, "kern", 4) != 0) continue;
      const std::size_t feature = featureList + read_.u16(record + 4);
      const auto count = read_.u16(feature + 2);
      for (std::size_t k = 0; k < count; ++k) {
        const auto index = read_.u16(feature + 4 + k * 2);
        // Several features often name the same lookup; kept twice, its adjustment would be added
        // twice.
        if (std::find(indexes.begin(), indexes.end(), index) == indexes.end()) indexes.push_back(index);
      }
    }
    std::sort(indexes.begin(), indexes.end());
    const auto lookupCount = read_.u16(lookupList);
    for (const auto index : indexes) {
      if (index >= lookupCount) continue;
      const std::size_t lookup = lookupList + read_.u16(lookupList + 2 + index * 2);
      const auto type = read_.u16(lookup);
      const auto subtableCount = read_.u16(lookup + 4);
      std::vector<std::size_t> subtables;
      for (std::size_t s = 0; s < subtableCount; ++s) {
        std::size_t subtable = lookup + read_.u16(lookup + 6 + s * 2);
        auto subtableType = type;
        // An extension subtable only points to the real one: type at +2, 32-bit offset at +4,
        // counted from the extension subtable itself. With the subtable at 100 and an offset of
        // 5000 the real one is at 5100. The type has to be read before `subtable` moves.
        if (type == kExtension) {
          subtableType = read_.u16(subtable + 2);
          subtable += read_.u32(subtable + 4);
        }
        if (subtableType == kPairAdjustment) subtables.push_back(subtable);
      }
      if (!subtables.empty()) lookups_.push_back(std::move(subtables));
    }
  }

  // Gives the glyph's position in the coverage order, which format 1 pair subtables use to pick a
  // pair set, or nothing when the subtable does not cover the glyph. Format 1 is a sorted glyph
  // list and is searched by halves.
  [[nodiscard]] std::optional<std::size_t> coverageIndex(std::size_t coverage, std::uint16_t glyph) const {
    const auto format = read_.u16(coverage);
    const auto count = read_.u16(coverage + 2);
    if (format == 1) {
      std::size_t low = 0;
      std::size_t high = count;
      while (low < high) {
        const auto middle = (low + high) / 2;
        const auto value = read_.u16(coverage + 4 + middle * 2);
        if (value == glyph) return middle;
        if (value < glyph)
          low = middle + 1;
        else
          high = middle;
      }
      return std::nullopt;
    }
    if (format == 2) {
      for (std::size_t i = 0; i < count; ++i) {
        const std::size_t range = coverage + 4 + i * 6;
        if (glyph >= read_.u16(range) && glyph <= read_.u16(range + 2)) {
          // A range holds first glyph, last glyph and the index of the first. For 36 to 61
          // starting at index 10, glyph 40 gives 14.
          return read_.u16(range + 4) + (glyph - read_.u16(range));
        }
      }
    }
    return std::nullopt;
  }

  // A glyph the table does not list belongs to class 0, which is a real class with its own
  // records, so this has no "not found" result. In format 1 with start 20 and count 5, glyph 22
  // reads entry 2 and glyph 25 gets class 0.
  [[nodiscard]] std::uint16_t glyphClass(std::size_t classDef, std::uint16_t glyph) const {
    const auto format = read_.u16(classDef);
    if (format == 1) {
      const auto start = read_.u16(classDef + 2);
      const auto count = read_.u16(classDef + 4);
      if (glyph < start || glyph - start >= count) return 0;
      return read_.u16(classDef + 6 + static_cast<std::size_t>(glyph - start) * 2);
    }
    if (format == 2) {
      const auto count = read_.u16(classDef + 2);
      for (std::size_t i = 0; i < count; ++i) {
        const std::size_t range = classDef + 4 + i * 6;
        if (glyph >= read_.u16(range) && glyph <= read_.u16(range + 2)) return read_.u16(range + 4);
      }
    }
    return 0;
  }

  // Each set bit of the format stands for one 16-bit field in the record: 0x5 has two bits, hence
  // 4 bytes.
  static std::size_t valueSize(std::uint16_t valueFormat) {
    return static_cast<std::size_t>(__builtin_popcount(valueFormat & 0xFF)) * 2;
  }
  // The horizontal advance of a value record, 0 when the record holds none.
  [[nodiscard]] int xAdvance(std::size_t record, std::uint16_t valueFormat) const {
    constexpr std::uint16_t kXAdvance = 0x4;
    if ((valueFormat & kXAdvance) == 0) return 0;
    // Fields are stored in bit order, so only the two placements (0x1 and 0x2) can precede the
    // advance. It lies at byte 2 for format 0x5 and at byte 0 for 0x4.
    return read_.s16(record + valueSize(valueFormat & 0x3));
  }

  // Nothing means that this subtable does not decide the pair and the next one may; 0 is an answer
  // and ends the search of the lookup. Only the left glyph's record is applied; the right one's
  // counts solely towards the record size.
  [[nodiscard]] std::optional<int> pairValue(std::size_t subtable, std::uint16_t left, std::uint16_t right) const {
    const auto format = read_.u16(subtable);
    const auto covered = coverageIndex(subtable + read_.u16(subtable + 2), left);
    if (!covered) return std::nullopt;
    const auto format1 = read_.u16(subtable + 4);
    const auto format2 = read_.u16(subtable + 6);
    const std::size_t recordSize = valueSize(format1) + valueSize(format2);
    // Format 1 lists single pairs: each covered left glyph has a set of records sorted by right
    // glyph, each a glyph id followed by both value records.
    if (format == 1) {
      if (*covered >= read_.u16(subtable + 8)) return std::nullopt;
      const std::size_t pairSet = subtable + read_.u16(subtable + 10 + *covered * 2);
      const auto count = read_.u16(pairSet);
      const std::size_t pairSize = 2 + recordSize;
      std::size_t low = 0;
      std::size_t high = count;
      while (low < high) {
        const auto middle = (low + high) / 2;
        const std::size_t pair = pairSet + 2 + middle * pairSize;
        const auto second = read_.u16(pair);
        if (second == right) return xAdvance(pair + 2, format1);
        if (second < right)
          low = middle + 1;
        else
          high = middle;
      }
      return std::nullopt;
    }
    if (format == 2) {
      const auto class1 = glyphClass(subtable + read_.u16(subtable + 8), left);
      const auto class2 = glyphClass(subtable + read_.u16(subtable + 10), right);
      const auto class1Count = read_.u16(subtable + 12);
      const auto class2Count = read_.u16(subtable + 14);
      if (class1 >= class1Count || class2 >= class2Count) return std::nullopt;
      // Format 2 is a matrix of class1 rows by class2 columns after a 16-byte header. Class 2 and
      // class 3 with 5 columns and 2-byte records give 16 + (2 * 5 + 3) * 2 = 42 bytes into the
      // subtable.
      const std::size_t record = subtable + 16 + (static_cast<std::size_t>(class1) * class2Count + class2) * recordSize;
      return xAdvance(record, format1);
    }
    return std::nullopt;
  }

  std::vector<std::uint8_t> table_;
  TableReader read_;
  std::vector<std::vector<std::size_t>> lookups_;
};

// The first call, without a buffer, only asks for the length. A missing or unreadable table comes
// back empty.
std::vector<std::uint8_t> loadTable(FT_Face face, FT_ULong tag) {
  FT_ULong length = 0;
  if (FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) != 0 || length == 0) return {};
  std::vector<std::uint8_t> table(length);
  if (FT_Load_Sfnt_Table(face, tag, 0, table.data(), &length) != 0) return {};
  return table;
}

// FreeType's 26.6 fixed point to pixels: 96 becomes 1.5.
float fromFixed(FT_Pos value) { return static_cast<float>(value) / 64.0f; }

}  // namespace

// A font file's bytes, its FreeType face and its kerning, shared by the faces of every size: each size
// is a size object of the one face, so that the file, the face's tables and the positioning table are
// held once.
struct FreeTypeRasterizer::FontFile {
  FontFile(std::shared_ptr<Library> owner, std::span<const std::uint8_t> file)
      : library(std::move(owner)), bytes(file.begin(), file.end()) {
    // FreeType does not copy the memory it is given, so the face is opened over the member `bytes`
    // and not over the caller's span.
    if (FT_New_Memory_Face(library->library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face) != 0) {
      face = nullptr;
    } else if (!FT_IS_SCALABLE(face)) {
      FT_Done_Face(face);
      face = nullptr;
    } else {
      // Set exactly when `face` is, which lets FreeTypeFace::kerning() use it unchecked after a
      // successful load().
      kerning.emplace(loadTable(face, TTAG_GPOS));
    }
  }
  ~FontFile() {
    if (face) FT_Done_Face(face);
  }
  FontFile(const FontFile&) = delete;
  FontFile& operator=(const FontFile&) = delete;

  // Compares contents, not addresses, so the same file read again into another buffer still
  // matches. The size test comes first because std::equal reads as many bytes of `bytes` as `file`
  // has.
  [[nodiscard]] bool holds(std::span<const std::uint8_t> file) const {
    return file.size() == bytes.size() && std::equal(file.begin(), file.end(), bytes.begin());
  }

  std::shared_ptr<Library> library;  // outlives the face
  std::vector<std::uint8_t> bytes;   // FreeType reads the face from here for as long as it lives
  FT_Face face = nullptr;            // none when the file is no scalable font
  std::optional<PairKerning> kerning;
};

namespace {

// One size of the shared face. The face draws at its active size, so every call that scales makes
// this size the active one first.
class FreeTypeFace final : public FontFace {
public:
  explicit FreeTypeFace(std::shared_ptr<FreeTypeRasterizer::FontFile> file) : file_(std::move(file)) {}
  ~FreeTypeFace() override {
    // `file_` is let go only after this body, so the FT_Face that owns the size still exists here.
    if (size_) FT_Done_Size(size_);
  }
  FreeTypeFace(const FreeTypeFace&) = delete;
  FreeTypeFace& operator=(const FreeTypeFace&) = delete;

  // Has to succeed before any other method is called; open() drops the face otherwise. A size that
  // fails later than FT_New_Size stays in size_ for the destructor to free.
  bool load(float pixelSize) {
    const FT_Face face = file_->face;
    if (!face || FT_New_Size(face, &size_) != 0) {
      size_ = nullptr;
      return false;
    }
    const auto size = static_cast<FT_F26Dot6>(std::lround(pixelSize * 64.0f));
    // FT_Set_Char_Size changes the face's active size, so without the activation first it would
    // rescale another FreeTypeFace. At 72 dpi a point is a pixel: 13.5 pixels are passed as 864.
    // The width 0 means the same as the height.
    return size > 0 && FT_Activate_Size(size_) == 0 && FT_Set_Char_Size(face, 0, size, 72, 72) == 0;
  }

  [[nodiscard]] FontMetrics metrics() const override {
    const auto& metrics = size_->metrics;
    // FreeType gives the descender as negative below the baseline; it is returned as a positive
    // depth, -224 becoming 3.5. The values belong to size_ itself, so no activation is needed.
    return {fromFixed(metrics.ascender), -fromFixed(metrics.descender), fromFixed(metrics.height)};
  }

  [[nodiscard]] bool hasGlyph(char32_t codepoint) const override {
    return FT_Get_Char_Index(file_->face, codepoint) != 0;
  }

  [[nodiscard]] Glyph glyph(char32_t codepoint) const override {
    Glyph glyph;
    const FT_Face face = file_->face;
    const auto index = FT_Get_Char_Index(face, codepoint);  // 0, the missing-glyph shape, when absent
    if (FT_Activate_Size(size_) != 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) {
      return glyph;
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.advance = fromFixed(slot->advance.x);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    // The advance is already set here, so a blank such as the space still moves the pen although
    // it has no coverage.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.buffer == nullptr) return glyph;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height));
    const auto rowBytes = static_cast<std::size_t>(glyph.width);
    for (int y = 0; y < glyph.height; ++y) {
      // A negative pitch means the bottom row is stored first, so with 3 rows y = 0 reads the
      // third stored one. Copying `width` bytes a row drops the padding that the pitch may
      // include.
      const std::uint8_t* row = bitmap.pitch >= 0
                                    ? bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch
                                    : bitmap.buffer + static_cast<std::ptrdiff_t>(glyph.height - 1 - y) * -bitmap.pitch;
      std::memcpy(glyph.coverage.data() + static_cast<std::size_t>(y) * rowBytes, row, rowBytes);
    }
    return glyph;
  }

  [[nodiscard]] float kerning(char32_t left, char32_t right) const override {
    const FT_Face face = file_->face;
    const auto leftIndex = FT_Get_Char_Index(face, left);
    const auto rightIndex = FT_Get_Char_Index(face, right);
    if (leftIndex == 0 || rightIndex == 0) return 0;
    // A result of 0 falls through to the positioning table, since a font may carry both tables.
    // FreeType scales by the active size, hence the activation.
    if (FT_HAS_KERNING(face) && FT_Activate_Size(size_) == 0) {
      FT_Vector delta{};
      if (FT_Get_Kerning(face, leftIndex, rightIndex, FT_KERNING_UNFITTED, &delta) == 0 && delta.x != 0) {
        return fromFixed(delta.x);
      }
    }
    // Left index in the high half, right in the low, so that (5, 7) and (7, 5) stay apart. Pairs
    // without kerning are kept as 0 too, which spares the table walk next time.
    const auto key = (static_cast<std::uint64_t>(leftIndex) << 32) | rightIndex;
    if (const auto found = pairs_.find(key); found != pairs_.end()) return found->second;
    const int units =
        file_->kerning->adjustment(static_cast<std::uint16_t>(leftIndex), static_cast<std::uint16_t>(rightIndex));
    // x_scale takes font units to 26.6 pixels. In a font of 1000 units per em at 16 pixels, -50
    // units become -51, or about -0.8 pixels.
    const float pixels = fromFixed(FT_MulFix(units, size_->metrics.x_scale));
    pairs_.emplace(key, pixels);
    return pixels;
  }

private:
  std::shared_ptr<FreeTypeRasterizer::FontFile> file_;
  FT_Size size_ = nullptr;
  // Holds scaled pixels, so it belongs to this size and cannot be moved to the shared file.
  mutable std::unordered_map<std::uint64_t, float> pairs_;
};

}  // namespace

FreeTypeRasterizer::FreeTypeRasterizer() : library_(std::make_shared<Library>()) {}
FreeTypeRasterizer::~FreeTypeRasterizer() = default;

// Gives null when the library did not start, the bytes are empty or no scalable font, or the size
// rounds to 0. A file that failed to parse is remembered as well, so asking again fails without
// another parse. Replacing file_ leaves earlier faces intact, as they hold their own pointer.
std::unique_ptr<FontFace> FreeTypeRasterizer::open(std::span<const std::uint8_t> fontFile, float pixelSize) const {
  if (!library_->library || fontFile.empty()) return nullptr;
  // The client opens one file at many sizes.
  if (!file_ || !file_->holds(fontFile)) file_ = std::make_shared<FontFile>(library_, fontFile);
  auto face = std::make_unique<FreeTypeFace>(file_);
  if (!face->load(pixelSize)) return nullptr;
  return face;
}

}  // namespace ostrel::host
