#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "runtime/TextError.h"
#include "runtime/Trace.h"

namespace platform {

enum class SharedObjectFlushStatus { FLUSHED, PENDING };

inline const char* toString(SharedObjectFlushStatus status) {
    return status == SharedObjectFlushStatus::FLUSHED ? "FLUSHED" : "PENDING";
}

// The files behind save stores: "<folder>/<localPath>/<name>.sol" in the user's data folder.
class SaveFiles {
public:
    // Tests point this at a temporary folder; empty means SDL's preference path for "Tessark"/"ondric".
    static inline std::string folderOverride;

    // Path of a store's file. Throws TextError for a name or sub-path that would leave the folder.
    static std::string pathFor(const std::string& name, const std::string& localPath = "");
    // The file's text, or nothing when it is missing or unreadable.
    static std::optional<std::string> read(const std::string& path);
    // Whether anything stands at the path (an unreadable file too).
    static bool exists(const std::string& path);
    // Moves a file that could not be read to "<path>.unreadable" (".unreadable.1", ".2", … when
    // earlier ones are there: none is replaced) and answers where it went. Throws TextError on failure.
    static std::string moveAside(const std::string& path);
    // Writes the text to "<path>.tmp", flushed to disk; a file left there by a save cut short is
    // replaced. Throws TextError on failure (the temporary file is removed).
    static std::string writeTemporary(const std::string& path, const std::string& text);
    // Renames the temporary file over the store's file. Throws TextError on failure.
    static void commit(const std::string& temporary, const std::string& path);
    // Both, so a crash never leaves a half-written file.
    static void writeAtomically(const std::string& path, const std::string& text) {
        commit(writeTemporary(path, text), path);
    }
};

// A named save store. `Data` is the store's field map; the text form comes from
// `codec`, set once at start-up (the text serialization format).
template <class Data>
class BasicSharedObject {
public:
    struct Codec {
        std::function<std::string(const Data&)> serialize;
        // False when the text cannot be read back.
        std::function<bool(const std::string& text, Data& out)> unserialize;
    };
    static inline Codec codec;

    Data data{};

    // Opens the store: its data holds what the file holds, or nothing when the file
    // is missing or cannot be read back ("Could not unserialize SharedObject").
    static std::shared_ptr<BasicSharedObject> getLocal(const std::string& name, const std::string& localPath = "") {
        auto so = std::shared_ptr<BasicSharedObject>(new BasicSharedObject());
        so->path_ = SaveFiles::pathFor(name, localPath);
        if (!SaveFiles::exists(so->path_)) return so;
        std::string reason = readInto(so->path_, so->data);
        if (!reason.empty()) {
            runtime::trace("Could not unserialize SharedObject " + so->path_ + ": " + reason);
            so->data = Data{};
            so->unreadable_ = true;
        }
        return so;
    }

    // Writes the data back (atomically). A file that could not be read when the store was
    // opened is moved aside first, not replaced. Throws TextError when writing fails.
    SharedObjectFlushStatus flush() {
        if (!codec.serialize) throw runtime::TextError("SharedObject: no serializer");
        std::string text = codec.serialize(data);
        if (unreadable_) keepUnreadableFile();
        SaveFiles::writeAtomically(path_, text);
        return SharedObjectFlushStatus::FLUSHED;
    }

    const std::string& path() const { return path_; }

private:
    BasicSharedObject() = default;

    // Why the file cannot be read into `out`; empty when it can.
    static std::string readInto(const std::string& path, Data& out) {
        auto text = SaveFiles::read(path);
        if (!text) return "the file cannot be read";
        try {
            if (!codec.unserialize || !codec.unserialize(*text, out)) return "its text cannot be read back";
        } catch (const runtime::TextError& e) {
            return e.what();
        }
        return "";
    }

    // The player's file is kept beside the save, unless it has become readable since.
    void keepUnreadableFile() {
        Data probe{};
        if (SaveFiles::exists(path_) && !readInto(path_, probe).empty())
            runtime::trace("Kept the unreadable save " + path_ + " as " + SaveFiles::moveAside(path_));
        unreadable_ = false;
    }

    std::string path_;
    bool unreadable_ = false;  // the file was there but could not be read
};

}  // namespace platform
