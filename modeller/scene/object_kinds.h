// The nine kinds of scene object in one table: per kind its code, its scene file keyword, a new empty primitive, and how its record's geometry is read and written.
#pragma once

#include <string_view>

#include "modeller/scene/grobjekt.h"
#include "modeller/scene/record_io.h"

// How reading a kind's geometry lines ended.
enum class GeometryRead {
  ok,         // the primitive holds them
  fault,      // a line was faulty: the reader's fault is set
  no_memory,  // they were read, but the primitive's arrays could not be allocated
};

struct ObjectKind {
  int code;             // TYP_SPHERE ...
  const char* keyword;  // the scene file's word ("sphere", "cone", ...)
  // A new primitive of the kind, empty.
  virgrobj* (*make)();
  // Reads the kind's geometry lines (after the object's head, before its cover number)
  // into primitive, which is of this kind.
  GeometryRead (*read)(scene_file::RecordReader& in, virgrobj& primitive);
  // Writes the geometry lines of g, which is of this kind, in the writer's form.
  void (*write)(scene_file::RecordWriter& out, const grobjekt& g);
};

// The kind of a type code, null for a code no kind has.
const ObjectKind* object_kind(int code);

// The kind whose keyword is word, null when none.
const ObjectKind* object_kind_named(std::string_view word);
