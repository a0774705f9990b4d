// GIF writer: GIF87a (GIF89a with a comment) with LZW-compressed image data.
#pragma once

#include <cstdio>
#include <string>

namespace picture {

enum GifColourStyle { kFullColour = 0, kGrey = 1, kBlackWhite = 2 };

// Writes one picture to fp. ptype 1: pic is w x h RGB triples, reduced to
// 256 colours (the maps and numcols are ignored). Otherwise pic holds w x h
// indices into rmap/gmap/bmap with numcols colours. colorstyle: 0 full
// colour, 1 grey, 2 black and white. A non-empty comment makes a GIF89a file.
// Returns 0 when every byte reached the stream and it was flushed without
// error, -1 when the stream reported an error, 1 when nothing was written
// (no stream, failed reduction, size outside 1..65535, an 8-bit picture
// without its colour map).
int WriteGIF(FILE* fp, const unsigned char* pic, int ptype, int w, int h,
             const unsigned char* rmap, const unsigned char* gmap, const unsigned char* bmap,
             int numcols, int colorstyle, const char* comment);

enum class GifSaveStatus { ok, cannot_create, write_failed };

// Writes a 24-bit picture (full colour, no comment) to path so that an older
// file of that name is replaced only by a complete new one (base::replace_file_with:
// links written through, a temporary file in the same directory renamed over path
// last). cannot_create: the file cannot be made or may not be written (write-protected,
// a FIFO or socket, no such directory); write_failed: anything later (full disk, size
// limit, a directory in the way).
GifSaveStatus save_gif24(const std::string& path, const unsigned char* rgb, int w, int h);

}  // namespace picture
