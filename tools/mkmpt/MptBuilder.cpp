/*
 * Turns a text description of a triangle mesh into the binary navmesh file that SceneMptData
 * reads. parseText fills a Source, and build checks it, gives the triangles one winding, links
 * neighbours across shared sides, and writes vertices, cells and then a BSP tree over the cells.
 * Corner order ties these steps together: side k runs from corner k to corner k + 1, and the links
 * and splitting lines both use that number. Before handing the bytes out, build reads them back
 * and looks up sample points of each cell. gridText makes test meshes in the text form parseText
 * takes.
 */
#include "tools/mkmpt/MptBuilder.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <utility>

#include "scene/navmesh/Bsp2dTreeNode.h"
#include "scene/navmesh/SceneMptData.h"

namespace mkmpt {
namespace {

// Vertex and cell numbers are written as int16, with -1 kept for "no neighbour", so a larger mesh
// cannot be stored.
constexpr int32_t kMaxCount = 32767;
// At this depth a node becomes a leaf even when it holds more than leafMax cells, which bounds the
// recursion of build and writeNode.
constexpr int32_t kMaxDepth = 200;
/// A vertex farther than this from a splitting line (logic units) puts its cell on that side;
/// half the lookup's on-line band, for the lookup's float rounding.
constexpr double kSplitTolerance = 0.005;

struct P {
    double x, y, z;
};

// Appends values low byte first whatever the machine's byte order. The integer writers keep just
// the low bits, so callers must check ranges first; i16(-1) gives ff ff.
class Writer {
public:
    void u8(int32_t v) { bytes.push_back(static_cast<uint8_t>(v)); }
    void i16(int32_t v) {
        const auto u = static_cast<uint16_t>(static_cast<int16_t>(v));
        bytes.push_back(static_cast<uint8_t>(u & 0xff));
        bytes.push_back(static_cast<uint8_t>(u >> 8));
    }
    void i32(int32_t v) {
        const auto u = static_cast<uint32_t>(v);
        for (int s = 0; s < 32; s += 8) bytes.push_back(static_cast<uint8_t>((u >> s) & 0xff));
    }
    void f32(float f) {
        uint32_t u;
        static_assert(sizeof u == sizeof f);
        // Copies the bit pattern rather than converting the value: 1.0f becomes 0x3f800000 and is
        // written 00 00 80 3f.
        std::memcpy(&u, &f, sizeof u);
        i32(static_cast<int32_t>(u));
    }
    std::vector<uint8_t> bytes;
};

// An inner node splits by the line through side `side` of cell `cell` and has an empty `leaf`; a
// leaf node lists its cells and has no children.
struct Node {
    int32_t cell = 0, side = 0;
    std::vector<int32_t> leaf;
    std::unique_ptr<Node> left, right;
};

// Keeps a reference to the triangles, so they must outlive the builder and stay unchanged while it
// runs. Cells are indices into that list.
class TreeBuilder {
public:
    TreeBuilder(const std::vector<std::array<P, 3>>& tris, int32_t leafMax) : tris_(tris), leafMax_(leafMax) {}

    // Tries sides of the node's own cells as splitting lines, keeps the one with the lowest score
    // and recurses into both halves. A cell crossing the line goes into both. Returns null with
    // `error` set when a leaf would be too large.
    std::unique_ptr<Node> build(const std::vector<int32_t>& cells, int32_t depth, std::string& error) {
        auto node = std::make_unique<Node>();
        node->cell = cells.empty() ? 0 : cells.front();
        if (static_cast<int32_t>(cells.size()) <= leafMax_ || depth >= kMaxDepth) return leaf(std::move(node), cells, error);
        int32_t bestCell = -1, bestSide = 0;
        // A split must score below the undivided cell count to be taken, so one that mostly
        // duplicates cells loses to a leaf.
        size_t bestScore = cells.size();
        std::vector<int32_t> l, r;
        // Limits the candidate cells in big nodes, since each candidate side is tested against all
        // cells of the node: 480 cells give step 10 and 48 candidates, while fewer than 96 cells
        // are all tried.
        const size_t step = std::max<size_t>(1, cells.size() / 48);
        for (size_t i = 0; i < cells.size(); i += step)
            for (int32_t side = 0; side < 3; ++side) {
                size_t nl = 0, nr = 0;
                for (int32_t c : cells) {
                    const int sides = classify(c, cells[i], side);
                    nl += (sides & 1) != 0;
                    nr += (sides & 2) != 0;
                }
                // A half that still holds all the cells makes no progress and would recurse with
                // the same list.
                if (nl >= cells.size() || nr >= cells.size()) continue;
                // The larger half plus the number of cells present in both. With 100 cells, nl 60
                // and nr 50, 10 are doubled and the score is 60 + 10 = 70.
                const size_t score = std::max(nl, nr) + (nl + nr - cells.size());
                if (score < bestScore) {
                    bestScore = score;
                    bestCell = cells[i];
                    bestSide = side;
                }
            }
        if (bestCell < 0) return leaf(std::move(node), cells, error);
        for (int32_t c : cells) {
            const int sides = classify(c, bestCell, bestSide);
            if (sides & 1) l.push_back(c);
            if (sides & 2) r.push_back(c);
        }
        node->cell = bestCell;
        node->side = bestSide;
        // A null from the recursion means failure, not an empty half, so it is passed up with the
        // error already set.
        if (!l.empty() && !(node->left = build(l, depth + 1, error))) return nullptr;
        if (!r.empty() && !(node->right = build(r, depth + 1, error))) return nullptr;
        return node;
    }

private:
    std::unique_ptr<Node> leaf(std::unique_ptr<Node> node, const std::vector<int32_t>& cells, std::string& error) {
        // writeNode stores the leaf's cell count in one byte.
        if (cells.size() > 255) {
            error = "a BSP leaf would hold " + std::to_string(cells.size()) + " cells (at most 255)";
            return nullptr;
        }
        node->leaf = cells;
        if (node->leaf.empty()) node->leaf.push_back(node->cell);
        return node;
    }

    /// Bit 1: the cell reaches the left of the line (side `side` of cell `lineCell`), bit 2 the right.
    int classify(int32_t cell, int32_t lineCell, int32_t side) const {
        const P& a = tris_[static_cast<size_t>(lineCell)][static_cast<size_t>(side)];
        const P& b = tris_[static_cast<size_t>(lineCell)][static_cast<size_t>((side + 1) % 3)];
        const double dx = b.x - a.x, dz = b.z - a.z;
        // Not zero, because build has already refused triangles without ground area, and two
        // corners at the same x and z would make one.
        const double len = std::sqrt(dx * dx + dz * dz);
        int out = 0;
        for (const P& v : tris_[static_cast<size_t>(cell)]) {
            // Positive is the line's right side (Line2D's normal (-d.z, 0, d.x)). Points
            // within 0.01 of the line go to both subtrees, so a vertex on it adds nothing.
            const double s = (dx * (v.z - a.z) - dz * (v.x - a.x)) / len;
            // s is the signed ground distance from the line. For a line from (0, 0) to (10, 0) in
            // x, z, a vertex at z = 3 gives 10 * 3 / 10 = 3 and sets the right bit. Vertices on
            // both sides set both bits.
            if (s < -kSplitTolerance) out |= 1;
            if (s > kSplitTolerance) out |= 2;
        }
        // A cell whose corners all lie within the tolerance has no clear side, so it goes to both;
        // returning 0 would drop it from the tree.
        return out == 0 ? 3 : out;
    }

    const std::vector<std::array<P, 3>>& tris_;
    int32_t leafMax_;
};

// Writes the tree in preorder, with a byte before each child saying whether it follows. A cell
// count of 0 marks an inner node, and a leaf with one cell takes 8 bytes.
void writeNode(Writer& w, const Node& n) {
    w.i16(n.cell);
    w.u8(n.side);
    w.u8(static_cast<int32_t>(n.leaf.size()));
    for (int32_t c : n.leaf) w.i16(c);
    w.u8(n.left ? 1 : 0);
    if (n.left) writeNode(w, *n.left);
    w.u8(n.right ? 1 : 0);
    if (n.right) writeNode(w, *n.right);
}

/// Every sample point of every cell reaches a leaf listing the cell.
bool sampleCheck(const std::vector<uint8_t>& bytes, const std::vector<std::array<P, 3>>& tris, std::string& error) {
    // Checks the written bytes through the real reader instead of the Node tree, so a mistake in
    // the layout shows up as well as one in the splitting.
    SceneMptData data;
    if (!data.read(bytes)) {
        error = "the written file does not read back: " + data.error();
        return false;
    }
    // The fixed seed repeats the same points on each run, so a failure can be reproduced.
    std::mt19937 rng(12345);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<int32_t> found;
    for (size_t i = 0; i < tris.size(); ++i) {
        const auto& t = tris[i];
        // Barycentric weights of the corners, side midpoints and centre. Corners and midpoints
        // matter most, as they can lie right on a splitting line.
        std::vector<std::array<double, 3>> weights = {{1, 0, 0},     {0, 1, 0},     {0, 0, 1},
                                                      {0.5, 0.5, 0}, {0, 0.5, 0.5}, {0.5, 0, 0.5},
                                                      {1.0 / 3, 1.0 / 3, 1.0 / 3}};
        for (int k = 0; k < 8; ++k) {
            double u = unit(rng), v = unit(rng);
            // Folds points from the other half of the unit square back into the triangle: u 0.7, v
            // 0.6 becomes 0.3, 0.4, leaving weight 0.3 for the first corner.
            if (u + v > 1) u = 1 - u, v = 1 - v;
            weights.push_back({1 - u - v, u, v});
        }
        for (const auto& wt : weights) {
            const engine::Vector3 p{static_cast<float>(wt[0] * t[0].x + wt[1] * t[1].x + wt[2] * t[2].x),
                                    static_cast<float>(wt[0] * t[0].y + wt[1] * t[1].y + wt[2] * t[2].y),
                                    static_cast<float>(wt[0] * t[0].z + wt[1] * t[1].z + wt[2] * t[2].z)};
            found.clear();
            data.nav->rootNode->findPoints(p, found);
            // The leaf may list other cells too; only the absence of the cell the point was taken
            // from is an error.
            if (std::find(found.begin(), found.end(), static_cast<int32_t>(i)) == found.end()) {
                error = "the BSP misses cell " + std::to_string(i) + " at (" + std::to_string(p.x) + ", " +
                        std::to_string(p.z) + ")";
                return false;
            }
        }
    }
    return true;
}

}  // namespace

// Reads one item per line. `out` is reset first and holds the items read so far if a later line
// fails. Vertex numbers in triangles are not checked here, so a triangle may come before its
// vertices; build checks them.
bool parseText(const std::string& text, Source& out, std::string& error) {
    out = Source{};
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // Cuts a comment anywhere in the line. Lines left blank are skipped but still counted, so
        // error messages give the number in the original text.
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream ls(line);
        std::string kind;
        if (!(ls >> kind)) continue;
        auto bad = [&](const std::string& what) {
            error = "line " + std::to_string(lineNo) + ": " + what;
            return false;
        };
        if (kind == "version") {
            if (!(ls >> out.version) || out.version < 1 || out.version > 255) return bad("version 1..255 expected");
        } else if (kind == "v") {
            Vertex v;
            if (!(ls >> v.x >> v.y >> v.z)) return bad("v X Y Z [FLAG] expected");
            if (!(ls >> v.flag)) v.flag = 0;
            if (v.flag < 0 || v.flag > 255) return bad("flag 0..255 expected");
            out.vertices.push_back(v);
        } else if (kind == "t") {
            Tri t;
            if (!(ls >> t.a >> t.b >> t.c)) return bad("t A B C [AREA [VALUE]] expected");
            // The value is read only after an area: "t 0 1 2 5" gives area 5 and value 0.
            if (ls >> t.area) {
                if (!(ls >> t.areaValue)) t.areaValue = 0;
            }
            if (t.area < -32768 || t.area > 32767) return bad("area id out of int16 range");
            if (t.areaValue < 0 || t.areaValue > 255) return bad("area value 0..255 expected");
            out.tris.push_back(t);
        } else {
            return bad("unknown item " + kind);
        }
    }
    return true;
}

// `out` is assigned only at the end, after the sample check, so a failed build leaves it as it
// was.
bool build(const Source& src, std::vector<uint8_t>& out, std::string& error, int32_t leafMax) {
    const auto V = static_cast<int32_t>(src.vertices.size());
    const auto C = static_cast<int32_t>(src.tris.size());
    if (V > kMaxCount || C > kMaxCount) {
        error = "at most 32767 vertices and cells";
        return false;
    }
    if (C == 0) {
        error = "no triangles";
        return false;
    }
    // Below 1 no node could count as small enough, and above 255 a leaf would not fit its count
    // byte.
    leafMax = std::clamp(leafMax, 1, 255);
    // From version 2 on, each vertex carries a flag byte and each cell an area value byte.
    const bool v2 = src.version >= 2;
    std::vector<std::array<int32_t, 3>> idx(static_cast<size_t>(C));
    std::vector<std::array<P, 3>> pts(static_cast<size_t>(C));
    for (int32_t i = 0; i < C; ++i) {
        const Tri& t = src.tris[static_cast<size_t>(i)];
        std::array<int32_t, 3> v = {t.a, t.b, t.c};
        for (int32_t k : v)
            if (k < 0 || k >= V) {
                error = "triangle " + std::to_string(i) + " names vertex " + std::to_string(k);
                return false;
            }
        auto at = [&](int32_t k) {
            const Vertex& x = src.vertices[static_cast<size_t>(k)];
            return P{static_cast<double>(x.x), static_cast<double>(x.y), static_cast<double>(x.z)};
        };
        P a = at(v[0]), b = at(v[1]), c = at(v[2]);
        // The y of (B - A) x (C - B): positive is the winding the search expects.
        const double ny = (b.z - a.z) * (c.x - b.x) - (b.x - a.x) * (c.z - b.z);
        // Seen from above, the triangle is a line or a point. It would break the division by side
        // length in classify.
        if (ny == 0) {
            error = "triangle " + std::to_string(i) + " has no area on the ground";
            return false;
        }
        // Swaps the numbers and the points together so that side k means the same in both. Corners
        // (0, 0), (10, 0), (10, 10) in x, z give ny = -100; after the swap it is 100.
        if (ny < 0) {
            std::swap(v[1], v[2]);
            std::swap(b, c);
        }
        idx[static_cast<size_t>(i)] = v;
        pts[static_cast<size_t>(i)] = {a, b, c};
    }
    // Links across shared sides.
    std::map<std::pair<int32_t, int32_t>, std::vector<std::pair<int32_t, int32_t>>> edges;
    for (int32_t i = 0; i < C; ++i)
        for (int32_t k = 0; k < 3; ++k) {
            const int32_t p = idx[static_cast<size_t>(i)][static_cast<size_t>(k)];
            const int32_t q = idx[static_cast<size_t>(i)][static_cast<size_t>((k + 1) % 3)];
            // The smaller vertex number comes first, so both triangles of a side meet under one
            // key whichever way they run along it. Side 2 of triangle 4, 7, 9 is filed under 4, 9.
            edges[{std::min(p, q), std::max(p, q)}].push_back({i, k});
        }
    std::vector<std::array<int32_t, 3>> links(static_cast<size_t>(C), {-1, -1, -1});
    for (const auto& [e, users] : edges) {
        // A cell has a single link per side, so a third triangle could not be recorded.
        if (users.size() > 2) {
            error = "side " + std::to_string(e.first) + "-" + std::to_string(e.second) + " is shared by " +
                    std::to_string(users.size()) + " triangles";
            return false;
        }
        if (users.size() == 2) {
            // Each cell stores the other under its own side number, which may differ between the
            // two; sides with one user keep -1.
            links[static_cast<size_t>(users[0].first)][static_cast<size_t>(users[0].second)] = users[1].first;
            links[static_cast<size_t>(users[1].first)][static_cast<size_t>(users[1].second)] = users[0].first;
        }
    }
    auto center = [&](int32_t i) {
        const auto& t = pts[static_cast<size_t>(i)];
        return P{(t[0].x + t[1].x + t[2].x) / 3, (t[0].y + t[1].y + t[2].y) / 3, (t[0].z + t[1].z + t[2].z) / 3};
    };

    Writer w;
    w.u8(src.version);
    w.i32(V);
    for (const Vertex& v : src.vertices) {
        w.i32(v.x);
        w.i32(v.y);
        w.i32(v.z);
        if (v2) w.u8(v.flag);
    }
    w.i32(C);
    for (int32_t i = 0; i < C; ++i) {
        const Tri& t = src.tris[static_cast<size_t>(i)];
        const auto& v = idx[static_cast<size_t>(i)];
        w.i16(t.area);
        for (int32_t k : v) w.i16(k);
        for (int32_t l : links[static_cast<size_t>(i)]) w.i16(l);
        // The terms as the reader's float points give them.
        auto fp = [&](int32_t k) {
            const Vertex& x = src.vertices[static_cast<size_t>(k)];
            return engine::Vector3{static_cast<float>(x.x), static_cast<float>(x.y), static_cast<float>(x.z)};
        };
        const engine::Vector3 A = fp(v[0]), B = fp(v[1]), Cc = fp(v[2]);
        const engine::Vector3 ca = Cc - A, ba = B - A;
        const float dot00 = engine::Vector3::dot(ca, ca), dot01 = engine::Vector3::dot(ca, ba),
                    dot11 = engine::Vector3::dot(ba, ba);
        w.f32(dot00);
        w.f32(dot01);
        w.f32(dot11);
        // The reciprocal of the denominator in the barycentric point test. Right-angled legs of
        // length 10 give dots 100, 0, 100 and the factor 1 / 10000.
        w.f32(1.0f / (dot00 * dot11 - dot01 * dot01));
        if (v2) w.u8(t.areaValue);
        const P ci = center(i);
        for (int32_t l : links[static_cast<size_t>(i)]) {
            int32_t d = 0;
            if (l >= 0) {
                const P cl = center(l);
                // Ground distance between the two centres, ignoring height, capped to fit int16
                // and with its fraction dropped. Sides without a neighbour get 0.
                d = static_cast<int32_t>(std::min(32767.0, std::hypot(ci.x - cl.x, ci.z - cl.z)));
            }
            w.i16(d);
        }
    }
    std::vector<int32_t> all(static_cast<size_t>(C));
    for (int32_t i = 0; i < C; ++i) all[static_cast<size_t>(i)] = i;
    TreeBuilder tb(pts, leafMax);
    auto root = tb.build(all, 1, error);
    if (!root) return false;
    writeNode(w, *root);
    if (!sampleCheck(w.bytes, pts, error)) return false;
    out = std::move(w.bytes);
    return true;
}

// Writes a flat grid of cols by rows squares at height 0, each cut into two triangles, with
// blocked squares left out when `holes` is set.
std::string gridText(int32_t cols, int32_t rows, int32_t size, bool holes, int32_t version) {
    // Blocks columns 3, 10, 17 and so on, except in rows 0, 5, 10 and so on, which stay open as
    // passages through the walls.
    auto blocked = [&](int32_t c, int32_t r) { return holes && c % 7 == 3 && r % 5 != 0; };
    std::ostringstream o;
    o << "version " << version << "\n";
    for (int32_t r = 0; r <= rows; ++r)
        for (int32_t c = 0; c <= cols; ++c) {
            bool flag = false;
            // Looks at the up to four squares that meet at this vertex and flags it if one of them
            // is blocked.
            for (int32_t dr = -1; dr <= 0; ++dr)
                for (int32_t dc = -1; dc <= 0; ++dc) {
                    const int32_t sc = c + dc, sr = r + dr;
                    if (sc >= 0 && sr >= 0 && sc < cols && sr < rows && blocked(sc, sr)) flag = true;
                }
            o << "v " << c * size << " 0 " << r * size;
            if (version >= 2) o << " " << (flag ? 1 : 0);
            o << "\n";
        }
    // Must match the row by row order in which the vertices were written, since triangles name
    // them by position: with cols 3, the vertex at column 2, row 1 is 1 * 4 + 2 = 6. Vertices
    // inside blocked areas are written too, which keeps this numbering whole.
    auto vid = [&](int32_t c, int32_t r) { return r * (cols + 1) + c; };
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < cols; ++c) {
            if (blocked(c, r)) continue;
            // Both triangles use the diagonal from (c, r) to (c + 1, r + 1), so build finds it as
            // a shared side and links them.
            o << "t " << vid(c, r) << " " << vid(c + 1, r) << " " << vid(c + 1, r + 1) << "\n";
            o << "t " << vid(c, r) << " " << vid(c + 1, r + 1) << " " << vid(c, r + 1) << "\n";
        }
    return o.str();
}

}  // namespace mkmpt
