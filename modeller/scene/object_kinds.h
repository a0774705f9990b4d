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

struct ObjectTransform;

// A new primitive of g's kind holding g's geometry as the scene file holds it placed by t (in
// the modeller's form, so with its four decimals): the kind's writer run with t as the whole
// transform, its reader run on what it wrote. Points follow t; lengths, angles and the rest
// follow what the writer makes of them. Null when g has no primitive or what was written does
// not read back (coordinates beyond float, say). The caller owns the primitive.
virgrobj* placed_primitive(const grobjekt& g, const ObjectTransform& t);
