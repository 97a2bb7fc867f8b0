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
    // Writes the text to "<path>.tmp", flushed to disk. Throws TextError on failure (the temporary file is removed).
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
        if (auto text = SaveFiles::read(so->path_)) {
            std::string reason;
            try {
                if (!codec.unserialize || !codec.unserialize(*text, so->data)) reason = "its text cannot be read back";
            } catch (const runtime::TextError& e) {
                reason = e.what();
            }
            if (!reason.empty()) {
                runtime::trace("Could not unserialize SharedObject " + so->path_ + ": " + reason);
                so->data = Data{};
            }
        }
        return so;
    }

    // Writes the data back (atomically). Throws TextError when writing fails.
    SharedObjectFlushStatus flush() {
        if (!codec.serialize) throw runtime::TextError("SharedObject: no serializer");
        SaveFiles::writeAtomically(path_, codec.serialize(data));
        return SharedObjectFlushStatus::FLUSHED;
    }

    const std::string& path() const { return path_; }

private:
    BasicSharedObject() = default;
    std::string path_;
};

}  // namespace platform
