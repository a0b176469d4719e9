#pragma once
// Builds navigation-mesh files (".mpt") from a text triangle list, for tests, benchmarks and
// content. The text has one item a line ('#' starts a comment):
//   version N            1 (default) or 2: version 2 writes vertex flags and area values
//   v X Y Z [FLAG]       a vertex, integer logic units (y is height); FLAG 0..255
//   t A B C [AREA [VAL]] a triangle on vertex indices from 0; area id and area value
// The builder turns every triangle to the winding the path search expects (normal up),
// links cells across shared sides (a side shared by more than two cells is refused),
// writes the barycentric terms, wall distances (the x-z distance between the centers of the
// two cells of a side, 0 for a wall) and a BSP tree of at most `leafMax` cells a leaf, and
// checks the tree by sampling: every point in or on a cell reaches a leaf listing it.
#include <cstdint>
#include <string>
#include <vector>

namespace mkmpt {

struct Vertex {
    int32_t x = 0, y = 0, z = 0;
    int32_t flag = 0;
};

struct Tri {
    int32_t a = 0, b = 0, c = 0;
    int32_t area = 0;
    int32_t areaValue = 0;
};

struct Source {
    int32_t version = 1;
    std::vector<Vertex> vertices;
    std::vector<Tri> tris;
};

/// Parses the text form; false with `error` set on a bad line.
bool parseText(const std::string& text, Source& out, std::string& error);
/// The file bytes; false with `error` set (bad indices, degenerate or non-manifold triangles,
/// too many cells or vertices, a tree that cannot be split or fails the sampling check).
bool build(const Source& src, std::vector<uint8_t>& out, std::string& error, int32_t leafMax = 8);

/// A grid of cols x rows squares of `size` units on the ground (y 0), two cells a square,
/// with blocked squares where (column % 7 == 3 and row % 5 != 0) when `holes` is set.
/// Version 2 flags every vertex of a blocked square with 1.
std::string gridText(int32_t cols, int32_t rows, int32_t size, bool holes, int32_t version);

}  // namespace mkmpt
