// The navigation mesh for the scripts: the constants, the side lines, cells and lookup
// records, the mesh's queries and the parsed file. Objects of a mesh read as gone once the
// mesh file is disposed (cells and sides are held weakly through their cell); lookup
// records belong to the script. Positions are vector tables {x, y, z} in logic units; a
// query given a non-finite coordinate answers nil.
#include <cmath>

#include "luabind/BindingRegistry.h"
#include "luabind/ClassBinder.h"
#include "luabind/ModuleBinder.h"
#include "scene/navmesh/Direction2D.h"
#include "scene/navmesh/MapDivider.h"
#include "scene/navmesh/NavMesh.h"
#include "scene/navmesh/NavMeshBindings.h"
#include "scene/navmesh/PointClassification.h"
#include "scene/navmesh/SceneMptData.h"
#include "script/ScriptStatics.h"

namespace {

using engine::Vector3;
using CpdList = std::vector<std::shared_ptr<CrossPlaneData>>;

// The mesh queries below run this on their vectors before the search starts. A NaN compares false
// with everything, so a test written as "not outside", such as Triangle::Box::contains, would
// count a NaN point as inside the box.
bool finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

/// A side line as the script holds it: weakly, through the cell that owns it.
std::weak_ptr<Line2D> lineRef(Line2D* l) {
    // A line without an owner, for instance a null result passed straight in, gives an empty
    // reference, because there is no cell whose lifetime it could follow.
    if (!l || !l->owner()) return {};
    // weak_from_this().lock() answers null when no shared_ptr manages the owner, where
    // shared_from_this() would throw.
    auto owner = l->owner()->weak_from_this().lock();
    if (!owner) return {};
    // The aliasing constructor pairs the address of the side with the reference count of its
    // owner. The side is an element of an array inside the triangle and has no count of its own.
    // The strong pointer lives only until the conversion to the weak return type, so the reference
    // expires with the last strong holder of the cell.
    return std::shared_ptr<Line2D>(owner, l);
}

// Works like lineRef, with the cell as its own owner. The aliasing form is used here because the
// lock yields a pointer to the base class that carries the shared count, and pairing it with c
// gives back a Cell pointer without a cast.
std::weak_ptr<Cell> cellRef(Cell* c) {
    if (!c) return {};
    auto owner = c->weak_from_this().lock();
    if (!owner) return {};
    return std::shared_ptr<Cell>(owner, c);
}

void bindConstants(luabind::LuaState& st) {
    {
        // The inner block ends this binder's life before the PointClassification binder is made,
        // so the two modules are not open at the same time.
        luabind::ModuleBinder m(st, "Direction2D");
        m.constant("Y_AXIS", Direction2D::Y_AXIS);
        m.constant("ZERO", Direction2D::ZERO);
        m.constant("OFFSET_HEIGHT", Direction2D::OFFSET_HEIGHT);
        m.constant("OFFSET_HEIGHT_2", Direction2D::OFFSET_HEIGHT_2);
        m.constant("MAP_RATE", Direction2D::MAP_RATE);
        m.constant("MAP_RATE_MUL", Direction2D::MAP_RATE_MUL);
        m.constant("OUT_VIEW_ADD_RANG", Direction2D::OUT_VIEW_ADD_RANG);
        m.constant("MIN_OUT_VIEW_ADD_RANG", Direction2D::MIN_OUT_VIEW_ADD_RANG);
    }
    using P = PointClassification;
    // The codes form separate groups whose numbers overlap: SIDE_BC, RIGHT_SIDE and
    // LINES_INTERSECT are all 1. A script must compare a result only with the group that belongs
    // to the call it made.
    luabind::ModuleBinder m(st, "PointClassification");
    m.constant("EPSILON", P::EPSILON);
    m.constant("SIDE_AB", P::SIDE_AB);
    m.constant("SIDE_BC", P::SIDE_BC);
    m.constant("SIDE_CA", P::SIDE_CA);
    m.constant("RIGHT_SIDE", P::RIGHT_SIDE);
    m.constant("LEFT_SIDE", P::LEFT_SIDE);
    m.constant("ON_LINE", P::ON_LINE);
    m.constant("COLLINEAR", P::COLLINEAR);
    m.constant("LINES_INTERSECT", P::LINES_INTERSECT);
    m.constant("SEGMENTS_INTERSECT", P::SEGMENTS_INTERSECT);
    m.constant("A_BISECTS_B", P::A_BISECTS_B);
    m.constant("B_BISECTS_A", P::B_BISECTS_A);
    m.constant("PARALELL", P::PARALELL);
}

void bindGeometry(luabind::LuaState& st) {
    // Two kinds of line reach the script through this class. One built by the constructor is a
    // shared object that the script owns, while a side of a triangle comes through lineRef and
    // expires with its cell.
    luabind::ClassBinder<Line2D>(st, "Line2D")
        .constructorFunction([](const Vector3& a, const Vector3& b) { return std::make_shared<Line2D>(a, b); })
        .property("pointA", [](const Line2D& l) { return l.pointA; })
        .property("pointB", [](const Line2D& l) { return l.pointB; })
        .property("paIndex", [](const Line2D& l) { return l.paIndex(); })
        .property("pbIndex", [](const Line2D& l) { return l.pbIndex(); })
        .method("isSameLine", [](const Line2D& l, const Line2D& o) { return l.isSameLine(o); })
        .method("equals", [](const Line2D& l, const Line2D& o) { return l.equals(o); })
        .method("getDirection", [](const Line2D& l) { return l.getDirection(); })
        .method("signedDistance", [](Line2D& l, const Vector3& p) { return l.signedDistance(p); })
        .method("pointToLine", [](Line2D& l, const Vector3& p) { return l.pointToLine(p); })
        .method("classifyPoint", [](Line2D& l, const Vector3& p, float epsilon) { return l.classifyPoint(p, epsilon); })
        .end();

    // Most getters take a non-const triangle because center, normal, box and sides are worked out
    // on first use. Reading such a property from a script can therefore write to the cell's
    // caches.
    luabind::ClassBinder<Triangle>(st, "Triangle")
        .constant("SIDE_AB", Triangle::SIDE_AB)
        .constant("SIDE_BC", Triangle::SIDE_BC)
        .constant("SIDE_CA", Triangle::SIDE_CA)
        .property("pointA", [](const Triangle& t) { return t.pointA; })
        .property("pointB", [](const Triangle& t) { return t.pointB; })
        .property("pointC", [](const Triangle& t) { return t.pointC; })
        .property("center", [](Triangle& t) { return t.center(); })
        .property("noremal3D", [](Triangle& t) { return t.noremal3D(); })
        .property("distance", [](Triangle& t) { return t.distance(); })
        .property("minX", [](Triangle& t) { return t.minX(); })
        .property("maxX", [](Triangle& t) { return t.maxX(); })
        .property("minZ", [](Triangle& t) { return t.minZ(); })
        .property("maxZ", [](Triangle& t) { return t.maxZ(); })
        .property("sides",
                  [](Triangle& t) {
                      std::vector<std::weak_ptr<Line2D>> out;
                      // The loop variable has to be a reference: lineRef stores the address it is
                      // given, and the address of a copy would dangle after each pass. The order
                      // stays AB, BC, CA.
                      for (auto& s : t.sides()) out.push_back(lineRef(&s));
                      return out;
                  })
        .method("getSide", [](Triangle& t, int32_t side) { return lineRef(&t.getSide(side)); })
        .method("containPoint", [](const Triangle& t, const Vector3& p) { return t.containPoint(p); })
        .method("pointInPoly", [](Triangle& t, const Vector3& p) { return finite(p) && t.pointInPoly(p); })
        .end();

    // Names Triangle as its base, so the geometry members above need no second registration for
    // cells. The links, like index, are positions in the file's cell list, and the parser accepts
    // -1 for a side without a neighbour.
    luabind::ClassBinder<Cell, Triangle>(st, "Cell")
        .property("areaId", [](const Cell& c) { return c.areaId; })
        .property("index", [](const Cell& c) { return c.index; })
        .property("areaValue", [](const Cell& c) { return c.areaValue; })
        .property("links", [](const Cell& c) { return c.links(); })
        .property("wallDistance", [](const Cell& c) { return c.wallDistance(); })
        .property("arrivalWall", [](const Cell& c) { return c.arrivalWall(); })
        .property("p1_index", [](const Cell& c) { return c.p1_index; })
        .property("p2_index", [](const Cell& c) { return c.p2_index; })
        .property("p3_index", [](const Cell& c) { return c.p3_index; })
        .method("getLink", [](const Cell& c, int32_t side) { return c.getLink(side); })
        .method("getWalkDistance", [](const Cell& c, int32_t side) { return c.getWalkDistance(side); })
        .method("getArrivalWall", [](const Cell& c, int32_t cellIndex) { return c.getArrivalWall(cellIndex); })
        .end();

    // The cell goes out through cellRef, so a script that keeps only that value does not keep the
    // cell alive.
    luabind::ClassBinder<CrossPlaneData>(st, "CrossPlaneData")
        .property("cell", [](const CrossPlaneData& d) { return cellRef(d.cell.get()); })
        .property("setpos", [](const CrossPlaneData& d) { return d.setpos(); })
        .property("pos", [](const CrossPlaneData& d) { return d.pos(); })
        .property("foundPos", [](const CrossPlaneData& d) { return d.foundPos; })
        .method("getCrossPoint", [](const CrossPlaneData& d) { return d.getCrossPoint(); })
        .end();

    // The line is handed over weakly for the same reason as the cell of CrossPlaneData: holding
    // the value must not extend the life of the mesh.
    luabind::ClassBinder<CrossLinePoint>(st, "CrossLinePoint")
        .property("line", [](const CrossLinePoint& c) { return std::weak_ptr<Line2D>(c.line); })
        .property("p", [](const CrossLinePoint& c) { return c.p; })
        .end();
}

void bindMesh(luabind::LuaState& st) {
    using N = NavMesh;
    // findClosestCell and rayPointList are each registered twice under one name and differ only in
    // their arguments: an added direction in the first pair, a trailing length in the second.
    // Another overload needs an argument list that differs from both.
    luabind::ClassBinder<N>(st, "NavMesh")
        .property("sceneResId", [](const N& n) { return n.sceneResId(); })
        .property("findType", [](const N& n) { return n.findType; })
        .method("getCell", [](const N& n, int32_t index) { return cellRef(n.getCell(index)); })
        .method("findClosestCell",
                [](N& n, const Vector3& pt, int32_t areaId) {
                    // The nullptr takes on the pointer type of the query, so a refused point looks
                    // to the script just like a search that returned null.
                    return finite(pt) ? n.findClosestCell(pt, areaId) : nullptr;
                })
        .method("findClosestCell",
                [](N& n, const Vector3& pt, const Vector3& dir, int32_t areaId) {
                    return finite(pt) && finite(dir) ? n.findClosestCell(pt, dir, areaId) : nullptr;
                })
        .method("findClosestCellmmm",
                [](N& n, const Vector3& pt, const Vector3& dir, int32_t areaId) {
                    return finite(pt) && finite(dir) ? n.findClosestCellmmm(pt, dir, areaId) : nullptr;
                })
        .method("findPath",
                [](N& n, const Vector3& st, const Vector3& et) -> std::optional<N::PointList> {
                    // The return type is written out because nullopt and the path have different
                    // types, which a lambda cannot deduce together.
                    if (!finite(st) || !finite(et)) return std::nullopt;
                    return n.findPath(st, et);
                })
        .method("rayPointList",
                [](N& n, const Vector3& st, const Vector3& dir,
                   float len) -> std::optional<std::vector<std::shared_ptr<CrossLinePoint>>> {
                    if (!finite(st) || !finite(dir) || !std::isfinite(len)) return std::nullopt;
                    auto list = n.rayPointList(st, dir, len);
                    // No list and an empty list stay distinct: the first becomes nullopt, the
                    // second an empty vector.
                    if (!list) return std::nullopt;
                    std::vector<std::shared_ptr<CrossLinePoint>> out;
                    // Each record is copied into its own shared object, since the elements of the
                    // local list are gone when the lambda returns.
                    for (auto& c : *list) out.push_back(std::make_shared<CrossLinePoint>(c));
                    return out;
                })
        .method("rayPointList",
                [](N& n, const Vector3& st, const Vector3& ep) -> std::optional<CpdList> {
                    // Here the list already holds shared records, so it passes through without the
                    // copying that the length overload does.
                    if (!finite(st) || !finite(ep)) return std::nullopt;
                    return n.rayPointList(st, ep);
                })
        .method("rayCrossLastLine",
                [](N& n, const Vector3& st, Cell* startCell, const Vector3& dir, float len) {
                    // The empty weak_ptr is spelled with its type so that both returns deduce the
                    // same one. startCell goes on to the mesh as given; only the vectors and the
                    // length are tested.
                    if (!finite(st) || !finite(dir) || !std::isfinite(len)) return std::weak_ptr<Line2D>();
                    return lineRef(n.rayCrossLastLine(st, startCell, dir, len));
                })
        .end();

    // The nav handle is weak, so it expires once dispose() lets the mesh go. The list getters
    // return by value, which copies the whole list on each read; a script should read it once and
    // keep it rather than fetch it inside a loop. The id is written through setSceneResId, not the
    // field, so that an existing mesh gets it too.
    luabind::ClassBinder<SceneMptData>(st, "SceneMptData")
        .property("version", [](const SceneMptData& d) { return d.version; })
        .property("nav", [](const SceneMptData& d) { return std::weak_ptr<NavMesh>(d.nav); })
        .property("cellList", [](const SceneMptData& d) { return d.cellList(); })
        .property("verList", [](const SceneMptData& d) { return d.verList(); })
        .property("sceneResId", [](const SceneMptData& d) { return d._sceneResId; },
                  [](SceneMptData& d, const std::string& id) { d.setSceneResId(id); })
        .end();

    // The binder has a name, unlike the ones above, because ScriptStatics::getter needs it after
    // the method chain and before end().
    luabind::ClassBinder<MapDivider> b(st, "MapDivider");
    b.singleton(&MapDivider::instance)
        .method("findPath", [](MapDivider& m, int32_t startA, int32_t endA) -> std::optional<std::vector<int32_t>> {
            auto route = m.findPath(startA, endA);
            if (!route) return std::nullopt;
            std::vector<int32_t> areas;
            // Only the area number of each step is passed on, in route order: steps whose curData
            // is 3, 7 and 9 become the list 3, 7, 9.
            for (auto& ls : *route) areas.push_back(ls.curData);
            return areas;
        });
    // Added while the class is still being bound; install() follows once end() has been called.
    ScriptStatics::getter(b, "instance", [] { return MapDivider::instance(); });
    b.end();
    ScriptStatics::install(st, "MapDivider");
}

// Geometry goes before the mesh, so that lines, cells and lookup records are registered ahead of
// the queries that return them.
void bind(luabind::LuaState& st) {
    bindConstants(st);
    bindGeometry(st);
    bindMesh(st);
}

}  // namespace

// The step carries bind as a function, not its result, so the registry decides when the classes
// are registered.
void NavMeshBinding::queue(luabind::BindingRegistry& reg) { reg.enqueue({"NavMesh", {}, bind}); }
