// GIF reader: the first image of a GIF87a/89a file as colour indices.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace picture {

enum class GifStatus {
  ok,
  cannot_open,  // the file cannot be opened
  not_gif,      // no "GIF" signature
  no_image,     // the file ends (or its trailer comes) before an image
  bad_data,     // no image separator where a block must start, bad code size, empty image
  too_large,    // more pixels than the caller allows
  no_memory,    // the index buffer cannot be allocated
};

// The message that ReadGIFImage prints for a status (empty for ok and
// cannot_open).
const char* gif_status_message(GifStatus st);

// Decodes the first image of the GIF in data[0..size). On ok, *pic holds
// width x height indices, rows from the top (interlaced images are put in
// order), allocated with calloc (free it with free); pixels the data do not
// reach are 0. pal (256 x 3 bytes) receives the global colour table and then
// the image's local one, which takes precedence; entries neither gives keep
// their value. Extension blocks are skipped. On failure *pic is null.
GifStatus decode_gif(const uint8_t* data, size_t size, unsigned char** pic, int* w, int* h,
                     unsigned char* pal, size_t max_pixels = SIZE_MAX);

// Decodes the file at path as decode_gif does, reading it only as far as
// the first image needs; returns 1 when an image was read,
// 0 on failure (with the status's message on stderr). st, if given, receives
// the status. An image of more than max_pixels is refused before its buffer
// is allocated.
int ReadGIFImage(unsigned char** pic, int* w, int* h, unsigned char* pal, const char* path,
                 GifStatus* st = nullptr, size_t max_pixels = SIZE_MAX);

}  // namespace picture
