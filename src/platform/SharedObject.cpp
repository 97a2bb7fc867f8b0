/*
 * Finds the file behind each save store, reads it, moves a file that could not be read aside, and
 * writes new text without leaving a half-written file. Every path sits under the preference
 * folder, or the test override, and a name or sub-path that would leave it is refused. A write
 * must go through writeTemporary and then commit: the text is flushed to disk in "<path>.tmp" and
 * only then renamed over the store's file. On failure each step throws TextError and removes its
 * temporary file.
 */
#include "platform/SharedObject.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace platform {

namespace {

std::string preferenceFolder() {
    // The override is checked first, so tests never ask SDL for a folder.
    if (!SaveFiles::folderOverride.empty()) return SaveFiles::folderOverride;
    char* pref = SDL_GetPrefPath("Tessark", "ondric");
    if (!pref) throw runtime::TextError(std::string("No folder for saves: ") + SDL_GetError());
    std::string folder = pref;
    // SDL's string is copied before it is freed, since the caller owns it.
    SDL_free(pref);
    return folder;
}

// A part of a store's path must stay inside the save folder.
bool safePart(const std::string& part, bool allowSlash) {
    if (part == "." || part == "..") return false;
    std::stringstream in(part);
    std::string piece;
    while (std::getline(in, piece, '/')) {
        // Splitting on '/' catches ".." anywhere: "a/../b" gives the pieces "a", "..", "b" and
        // fails at the second.
        if (piece == "..") return false;
        // With a slash, the first piece differs from the whole part: for "a/b" the piece "a" is
        // not "a/b", so a name can never hold a folder.
        if (!allowSlash && piece != part) return false;
    }
    for (char c : part)
        if (c == '\\' || c == '\0' || (unsigned char)c < 32) return false;
    return true;
}

std::string errorText() { return std::strerror(errno); }

}  // namespace

std::string SaveFiles::pathFor(const std::string& name, const std::string& localPath) {
    if (name.empty() || !safePart(name, false) || !safePart(localPath, true))
        throw runtime::TextError("Invalid SharedObject name: " + localPath + "/" + name);
    std::filesystem::path p = preferenceFolder();
    std::string sub = localPath;
    while (!sub.empty() && sub.front() == '/') sub.erase(0, 1);
    if (!sub.empty()) p /= sub;
    p /= name + ".sol";
    return p.string();
}

std::optional<std::string> SaveFiles::read(const std::string& path) {
    std::error_code ec;
    // The error_code form does not throw, so a missing path or a folder gives nothing.
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

bool SaveFiles::exists(const std::string& path) {
    std::error_code ec;
    // symlink_status counts a link whose target is gone as present.
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

std::string SaveFiles::moveAside(const std::string& path) {
    constexpr int kMaxKept = 1000;
    for (int n = 0; n < kMaxKept; ++n) {
        // With n at 0 the name is "<path>.unreadable", with n at 2 it is "<path>.unreadable.2",
        // and any name already taken is skipped.
        std::string aside = path + ".unreadable" + (n ? "." + std::to_string(n) : "");
        if (exists(aside)) continue;
        if (std::rename(path.c_str(), aside.c_str()) != 0)
            throw runtime::TextError("Could not move the unreadable save " + path + " aside: " + errorText());
        return aside;
    }
    throw runtime::TextError("Could not move the unreadable save " + path + " aside: " + std::to_string(kMaxKept) +
                             " unreadable saves are kept already");
}

std::string SaveFiles::writeTemporary(const std::string& path, const std::string& text) {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    std::string temporary = path + ".tmp";
    // What a save cut short left goes first, so the new one is never written through a link
    // or refused by a leftover's permissions; a folder in the way is not a leftover.
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(temporary, ec)))
        std::filesystem::remove(temporary, ec);
    // "x" opens the file only if nothing is there, so it never writes through a leftover link.
    std::FILE* f = std::fopen(temporary.c_str(), "wbx");
    if (!f) throw runtime::TextError("Could not write " + temporary + ": " + errorText());
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fflush(f) == 0 && ok;
    // fsync comes after fflush, so the bytes are on disk before commit renames the file.
    ok = ::fsync(fileno(f)) == 0 && ok;
    // The reason is taken before fclose can change errno.
    std::string why = ok ? "" : errorText();
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        if (why.empty()) why = errorText();
        std::remove(temporary.c_str());
        throw runtime::TextError("Could not write " + temporary + ": " + why);
    }
    return temporary;
}

void SaveFiles::commit(const std::string& temporary, const std::string& path) {
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::string why = errorText();
        std::remove(temporary.c_str());
        throw runtime::TextError("Could not write " + path + ": " + why);
    }
}

}  // namespace platform
