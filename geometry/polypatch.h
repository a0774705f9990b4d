// Planar tessellators: a triangle or four-cornered polygon, and the six faces of a block.
//
// Every planar triangle is made twice, with the face normal N and with -N, so each face has a
// tree for each side. Parallelograms are cut into strips as wide as their short side and
// slender triangles into strips parallel to their short edge before the trees refine them.
#pragma once

#include <vector>

#include "geometry/patch.h"

class polypatch : public patch {
 public:
  unsigned char n = 0;  // number of corners, 3 or 4
  vector p4;            // fourth corner (ignored when n is 3)
  vector planenormal;   // unit((p2 - p1) x (p3 - p1)), zero for collinear corners

  // Tessellates the polygon p1 p2 p3 (p4); any n other than 3 or 4 is reported
  // ("Fehler Polygon mit <> 3 oder 4 Punkte!") and leaves the patch without trees.
  polypatch(float minA_, float factor, unsigned char n, vector p1, vector p2, vector p3,
            vector p4);
  ~polypatch() override;

  void genelem();
  // Routes a four-cornered face: a parallelogram that is not a rhombus is cut into strips,
  // anything else is split over the diagonal P1 P3.
  void testvier(pointlist* P1, pointlist* P2, pointlist* P3, pointlist* P4, vector N);
  // Cuts the parallelogram Q1 Q2 Q3 Q4 (short sides Q1 Q2 and Q3 Q4) into strips of width s
  // while at least 1.5 s of the long side remains, then splits the last piece (0.5 s to 1.5 s
  // long) over its diagonal Q1' Q3. More strips than strip_bound allows are cut wider (as many
  // as it allows); a width that is zero or not finite cuts none.
  void teilevier(pointlist* Q1, pointlist* Q2, pointlist* Q3, pointlist* Q4, vector q1,
                 vector q2, vector q3, vector q4, float s, vector N);
  // Routes a triangle: slender ones (a height more than twice its base) go to abtrage.
  void testtri(pointlist* A, pointlist* B, pointlist* C, vector N);
  // Cuts a slender triangle into strips parallel to A B, moving toward C; each strip is the
  // smallest multiple of the base whose square reaches minA. A base too short to measure
  // (closer than about 0.00316) ends with one tree pair (A, B, C), and so do a rest whose
  // sides are no longer than the strip and the rest after strip_bound strips.
  void abtrage(pointlist* A, pointlist* B, pointlist* C, vector N);

  // Bound on the strips cut from one face.
  static constexpr int kMaxStrips = 1 << 20;

 protected:
  // An empty polygon patch for the block, which fills its own members.
  explicit polypatch(float factor);
  // Strips one face may still be cut into: four root trees each, within half of what the leaf
  // budget leaves beside the roots laid out so far, and at most kMaxStrips.
  int strip_bound() const;
  // Lays out two root trees with the same corners, normals N and -N.
  void tree_pair(pointlist* A, pointlist* B, pointlist* C, vector N);
  // Grows the trees of every root laid out, in order (genelem does, once all faces are laid out).
  void grow_planned();

 private:
  struct planned_root {
    pointlist *a, *b, *c;
    vector normal;
  };
  // Root triangles laid out by the routing functions, their trees not yet grown.
  std::vector<planned_root> planned_;
};

class blockpatch : public polypatch {
 public:
  vector corner[8];  // c0..c7; c4..c7 lie above c0..c3 for a right-angled block

  // Tessellates the six faces of the block with c0..c7.
  blockpatch(float minA_, float factor, vector c0, vector c1, vector c2, vector c3, vector c4,
             vector c5, vector c6, vector c7);
  ~blockpatch() override;
  void genelem();
};
