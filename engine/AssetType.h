#pragma once
// Stands for the engine's run-time type of an asset: a short name ("Texture2D"), a
// qualified name ("engine.Texture2D") that catalogues store, and a base kind, so a kind test
// can accept derived kinds ("is this a texture") or only the exact kind.
#include <string>
#include <vector>

namespace engine {

class Object;

class AssetType {
public:
    AssetType(const char* name, const char* fullName, const AssetType* base);
    AssetType(const AssetType&) = delete;
    AssetType& operator=(const AssetType&) = delete;

    /// The kind of asset class T (T::staticType()).
    template <class T>
    static const AssetType& of() {
        return T::staticType();
    }
    /// The kind with that short or qualified name, or null.
    static const AssetType* find(const std::string& name);
    /// Every kind, base kinds first.
    static const std::vector<const AssetType*>& all();
    /// The exact kind of an object, or null when it is no asset (scene objects, components).
    static const AssetType* typeOf(const Object* o);

    const std::string& name() const { return name_; }
    const std::string& fullName() const { return fullName_; }
    const AssetType* base() const { return base_; }

    /// This kind or one derived from it.
    bool isAssignableFrom(const AssetType& other) const;
    /// The object is an asset of this kind or of a derived kind.
    bool isInstance(const Object* o) const;
    /// The object is an asset of exactly this kind.
    bool isExactly(const Object* o) const;

private:
    std::string name_;
    std::string fullName_;
    const AssetType* base_;
};

}  // namespace engine
