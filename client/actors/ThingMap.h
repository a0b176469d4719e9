#pragma once
// The actors of one scene instance (scene id and fight record id): a table by role id and
// the same ids in registration order, which every walk, count and removal follows; and
// the answers about one side of a fight (living fighters, their health, the front-most or
// back-most place). Every removal disposes the actor it removes.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class ThingPlayer;

class ThingMap {
public:
    using eachFun = std::function<void(const std::shared_ptr<ThingPlayer>&)>;

    /// A whole decimal number (no sign but '-', no spaces), else none.
    static std::optional<int64_t> parseId(const std::string& text);

    int32_t length() const { return static_cast<int32_t>(thingIds.size()); }
    std::shared_ptr<ThingPlayer> get(int64_t id) const;
    /// None when the text is not a whole decimal number.
    std::shared_ptr<ThingPlayer> get(const std::string& id) const;
    /// Registers under the record's role id; an other actor registered there is disposed
    /// and replaced in its place. Adding the registered actor again changes nothing.
    void add(const std::shared_ptr<ThingPlayer>& actor);
    /// Disposes the given actor; the registered one leaves only when it is that actor.
    void remove(const std::shared_ptr<ThingPlayer>& actor);
    void remove(int64_t id);
    /// Calls `f` for each actor in order whose record's kind is `kind` (-1: all).
    void eachValue(const eachFun& f, int32_t kind) const;
    std::shared_ptr<ThingPlayer> getThingByObjId(int64_t objId) const;
    std::vector<std::shared_ptr<ThingPlayer>> getAllThingList() const;
    int32_t getSurviveNum(int32_t side) const;
    int64_t getSurviveHp(int32_t side) const;
    int32_t getFrontOrBackFormationPos(int32_t side, bool back) const;
    void disposeThingsByFormationType(int32_t side);
    void disposeAllThing(int32_t kind);

    std::unordered_map<int64_t, std::shared_ptr<ThingPlayer>> thingDic;
    std::vector<int64_t> thingIds;

private:
    void erase(int64_t id);
};
