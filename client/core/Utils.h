#pragma once
// Native utilities over scene objects and local files: component walks, key-value text
// parsing, digit filters and the file operations of the hot update (which also calls
// createDirectory and the savers from its worker thread; none of them keeps state).
//
// Saving never truncates the old file first: the content goes to a temporary file in the
// same folder, which is then renamed over the target, so a failed write leaves the old
// file as it was.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/SceneObject.h"

class Utils {
public:
    /// The components of type T on `parent` and all its descendants, depth-first: an
    /// object's own component (its first of that type) before its children's, children in
    /// order. Empty for a missing or destroyed parent.
    template <class T>
    static std::vector<std::shared_ptr<T>> GetComponentsInChildren(const std::shared_ptr<engine::SceneObject>& parent) {
        std::vector<std::shared_ptr<T>> out;
        collect<T>(parent, out);
        return out;
    }

    // ---- Text ---------------------------------------------------------------------------

    /// Key-value pairs of `str`: pieces split at `split1`, each split at `split2`; a piece
    /// with two or more parts adds part 1 -> part 2 unless the key is already there (the
    /// first occurrence wins; further parts ignored). Carriage returns are removed, and with
    /// `isTrim` white space at both ends of the whole text. Empty for a null or empty text.
    static std::map<std::string, std::string> getDic(const std::optional<std::string>& str, char split1, char split2,
                                                     bool isTrim = false);
    /// `key` without its decimal digits (any Unicode decimal digit, per UTF-16 code unit).
    static std::string RemoveNumber(const std::string& key);
    /// Only the decimal digits of `key`.
    static std::string RemoveNotNumber(const std::string& key);

    // ---- Files (full paths) -------------------------------------------------------------

    /// Creates the folder holding `filepath` (with missing parents); throws
    /// std::filesystem::filesystem_error on failure.
    static void createDirectory(const std::string& filepath);
    /// Writes the bytes exactly (nothing for null bytes), replacing an existing file and
    /// creating the folder; a failure is a warning "saveFileToLocale error:" and false.
    static bool saveFileToLocale(const std::string& path, const std::vector<uint8_t>* bytes);
    /// Writes the text as UTF-8 with a byte-order mark (nothing for a null text); an
    /// existing file is kept untouched when `checkCreate`, else replaced. A failure is a
    /// warning "saveToFile error:" and false.
    static bool saveFileToLocale(const std::string& path, const std::optional<std::string>& str, bool checkCreate);
    /// Writes the texts as UTF-8 lines after a byte-order mark, each followed by a line
    /// feed (nothing for a null array), replacing an existing file.
    static bool saveFileToLocale(const std::string& path, const std::vector<std::string>* lines);
    /// Deletes the file when it exists; a failure is an error line "delete file error :".
    static void deleteFile(const std::string& path);
    /// The whole file as text, a leading byte-order mark dropped; null when it does not
    /// exist; throws std::runtime_error when it cannot be read.
    static std::optional<std::string> ReadLocalFile(const std::string& localFilePath);
    /// Moves `src` onto `dest` (replacing it, creating its folder): null on success, else
    /// the failure's message after an error line.
    static std::optional<std::string> MoveFile(const std::string& src, const std::string& dest);
    /// The size in mebibytes (a 32-bit float) with two decimals: 1572864 -> "1.50".
    static std::string toSizeM(int64_t size);

private:
    template <class T>
    static void collect(const std::shared_ptr<engine::SceneObject>& obj, std::vector<std::shared_ptr<T>>& out) {
        if (!engine::alive(obj)) return;
        if (auto c = obj->getComponent<T>()) out.push_back(std::move(c));
        for (const auto& child : obj->children()) collect<T>(child, out);
    }
};
