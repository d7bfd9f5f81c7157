#!/bin/sh
# Turns the logo and poster SVGs in OUT/svg into PNGs under OUT/img, and makes the stream clips:
# four short HLS clips of moving test picture with a tone, and one audio-only HLS stream.
set -eu
out=$1
jobs=${OSTREL_MEDIA_JOBS:-4}
cd "$out"
find svg -name '*.svg' | sed 's/^svg\///; s/\.svg$//' |
  xargs -P "$jobs" -I{} sh -c 'mkdir -p "img/$(dirname {})" && rsvg-convert --format=png --output="img/{}.png" "svg/{}.svg"'

clip() {
  name=$1 picture=$2 tone=$3
  mkdir -p "streams/$name"
  ffmpeg -loglevel error -y -f lavfi -i "$picture" -f lavfi -i "sine=frequency=$tone:sample_rate=44100:duration=8" \
    -t 8 -c:v libx264 -preset veryfast -pix_fmt yuv420p -g 48 -c:a aac -b:a 96k -shortest \
    -f hls -hls_time 2 -hls_playlist_type vod -hls_segment_filename "streams/$name/part%02d.ts" "streams/$name/index.m3u8"
}
clip clip0 "testsrc2=size=960x540:rate=24" 440
clip clip1 "smptehdbars=size=960x540:rate=24,hue=H=2*PI*t/8" 523
clip clip2 "mandelbrot=size=960x540:rate=24" 330
clip clip3 "rgbtestsrc=size=960x540:rate=24,rotate=angle=t*0.6:fillcolor=0x0A0F1C" 660
mkdir -p streams/radio
ffmpeg -loglevel error -y -f lavfi -i "aevalsrc=0.3*sin(2*PI*(330+110*sin(2*PI*t/4))*t):s=44100:d=20" \
  -c:a aac -b:a 96k -f hls -hls_time 4 -hls_playlist_type vod \
  -hls_segment_filename "streams/radio/part%02d.ts" streams/radio/index.m3u8
