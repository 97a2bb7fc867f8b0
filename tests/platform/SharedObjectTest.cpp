/*
 * Tests a local save store that keeps a string map in "<name>.sol" files under a save folder,
 * written through the codec set on Store. The fixture points SaveFiles at a fresh folder named
 * after each test and installs the "key=value" codec, and TearDown undoes both. The tests check
 * that data reads back equal and that a save goes through a temporary file and a rename. They also
 * check that unreadable files open empty with a trace and are kept aside on the next save, that
 * leftover temporary files are replaced, that failures raise TextError, and that store names
 * cannot leave the folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>


#include "platform/SharedObject.h"
#include "runtime/TextError.h"
#include "runtime/Trace.h"

using namespace platform;

namespace {

// Stand-in field map and text form: "key=value" lines; a line without "=" cannot be read back.
using Fields = std::map<std::string, std::string>;
using Store = BasicSharedObject<Fields>;

// Writes one line per pair in the map's sorted key order, so equal maps give identical text, and
// an empty map gives empty text.
std::string serializeFields(const Fields& f) {
    std::string out;
    for (const auto& [k, v] : f) out += k + "=" + v + "\n";
    return out;
}

// Splits each line at its first "=", so "a=b=c" gives key "a" and value "b=c". The first line
// without "=" returns false, keeping any pairs read before it. Empty text returns true and leaves
// out unchanged.
bool unserializeFields(const std::string& text, Fields& out) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        auto eq = line.find('=');
        if (eq == std::string::npos) return false;
        out[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return true;
}

// Binary mode, so the text compares byte for byte with what was written.
std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class SharedObjectTest : public ::testing::Test {
protected:
    // Named after the running test, so no two tests share save files.
    std::filesystem::path folder;

    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("ondric-saves-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears anything left by an earlier run, so each test starts with no save.
        std::filesystem::remove_all(folder);
        SaveFiles::folderOverride = folder.string();
        // Every read and flush goes through Store::codec, so a test that swaps one of its members
        // changes later calls until TearDown resets it.
        Store::codec = {serializeFields, unserializeFields};
    }
    void TearDown() override {
        SaveFiles::folderOverride.clear();
        Store::codec = {};
        std::error_code ec;
        // Makes the folder itself writable again before removal. The error_code forms keep
        // TearDown from throwing when the folder was never made.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(folder, ec);
    }
};

}  // namespace

TEST_F(SharedObjectTest, WrittenAndReadBackIsEqual) {
    auto so = Store::getLocal("mySave");
    EXPECT_TRUE(so->data.empty());  // no file yet
    so->data = {{"Totalscore", "5"}, {"name", "ship"}};
    EXPECT_EQ(so->flush(), SharedObjectFlushStatus::FLUSHED);
    // A flush with unchanged data still reports FLUSHED.
    EXPECT_EQ(std::string(toString(so->flush())), "FLUSHED");
    EXPECT_EQ(std::filesystem::path(so->path()), folder / "mySave.sol");

    // A fresh getLocal reads the file back, so equality shows that the codec round trip holds.
    auto again = Store::getLocal("mySave");
    EXPECT_EQ(again->data, so->data);

    auto sub = Store::getLocal("mySave", "slot/2");  // a sub-path is another store, folders made on flush
    EXPECT_TRUE(sub->data.empty());
    sub->data["a"] = "1";
    sub->flush();
    EXPECT_TRUE(std::filesystem::exists(folder / "slot" / "2" / "mySave.sol"));
}

TEST_F(SharedObjectTest, CrashBetweenWriteAndRenameLeavesTheOldFile) {
    auto so = Store::getLocal("mySave");
    so->data = {{"version", "old"}};
    so->flush();
    const std::string oldText = slurp(so->path());

    // The temporary file is written, then the process dies before the rename.
    std::string temporary = SaveFiles::writeTemporary(so->path(), "version=new\n");
    EXPECT_EQ(slurp(temporary), "version=new\n");
    EXPECT_EQ(slurp(so->path()), oldText);
    EXPECT_EQ(Store::getLocal("mySave")->data, (Fields{{"version", "old"}}));

    // The next save replaces both.
    so->data["version"] = "newer";
    so->flush();
    EXPECT_EQ(Store::getLocal("mySave")->data.at("version"), "newer");
}

TEST_F(SharedObjectTest, UnreadableFileOpensEmptyWithATrace) {
    std::filesystem::create_directories(folder);
    // The text has no "=", so unserializeFields returns false.
    std::ofstream(folder / "mySave.sol") << "this cannot be read back";
    runtime::TraceCapture traces;
    auto so = Store::getLocal("mySave");
    EXPECT_TRUE(so->data.empty());
    const std::string path = so->path();
    EXPECT_EQ(traces.texts(),
              std::vector<std::string>{"Could not unserialize SharedObject " + path + ": its text cannot be read back"});

    // The reader's own reason is passed on.
    Store::codec.unserialize = [](const std::string&, Fields&) -> bool { throw runtime::TextError("bad"); };
    traces.clear();
    EXPECT_TRUE(Store::getLocal("mySave")->data.empty());
    EXPECT_EQ(traces.texts(), std::vector<std::string>{"Could not unserialize SharedObject " + path + ": bad"});
}

TEST_F(SharedObjectTest, AnUnreadableFileIsKeptBesideTheSave) {
    std::filesystem::create_directories(folder);
    const std::filesystem::path save = folder / "mySave.sol", aside = folder / "mySave.sol.unreadable";
    std::ofstream(save) << "first unreadable";
    // Opened while the file is unreadable, so its first flush moves that file aside before
    // writing.
    auto so = Store::getLocal("mySave");
    so->data["a"] = "1";
    runtime::TraceCapture traces;
    so->flush();
    EXPECT_EQ(traces.texts(), std::vector<std::string>{"Kept the unreadable save " + save.string() + " as " +
                                                       aside.string()});
    EXPECT_EQ(slurp(aside), "first unreadable");
    EXPECT_EQ(Store::getLocal("mySave")->data.at("a"), "1");
    traces.clear();
    so->flush();  // the file it replaces now is its own
    EXPECT_TRUE(traces.texts().empty());

    // A later unreadable file goes beside the first, which stays as it was.
    std::ofstream(save) << "second unreadable";
    // ".unreadable" is taken, so the next unreadable file gets the numbered name ".unreadable.1".
    Store::getLocal("mySave")->flush();
    EXPECT_EQ(slurp(aside), "first unreadable");
    EXPECT_EQ(slurp(folder / "mySave.sol.unreadable.1"), "second unreadable");

    // One that became readable after the store was opened is replaced, not moved.
    std::ofstream(save) << "third unreadable";
    // Opened while the file is unreadable, but the file is readable again by the time of the
    // flush, so it is overwritten rather than moved.
    auto stale = Store::getLocal("mySave");
    std::ofstream(save) << "b=2\n";
    stale->flush();
    EXPECT_FALSE(std::filesystem::exists(folder / "mySave.sol.unreadable.2"));
}

// A save killed before its rename leaves "<save>.tmp"; the next save takes its place whatever
// it has become, and leaves no temporary file.
TEST_F(SharedObjectTest, ALeftoverTemporaryFileIsReplacedByTheNextSave) {
    std::filesystem::create_directories(folder);
    const std::filesystem::path temporary = folder / "mySave.sol.tmp", elsewhere = folder / "elsewhere";
    // The cases run in order on one folder, and each flush must clear the leftover before the next
    // case makes its own.
    const struct {
        const char* what;
        std::function<void()> leave;
    } leftovers[] = {
        {"half a save, longer than the next", [&] { std::ofstream(temporary) << std::string(10000, 'x'); }},
        {"read-only",
         [&] {
             std::ofstream(temporary) << "a=old\n";
             std::filesystem::permissions(temporary, std::filesystem::perms::owner_read);
         }},
        {"a link to another file",
         [&] {
             std::ofstream(elsewhere) << "not a save";
             // The flush must not write through the link: "elsewhere" keeps its text and the save
             // is not a symlink.
             std::filesystem::create_symlink(elsewhere, temporary);
         }},
    };
    for (const auto& leftover : leftovers) {
        leftover.leave();
        auto so = Store::getLocal("mySave");
        so->data["a"] = leftover.what;
        ASSERT_NO_THROW(so->flush()) << leftover.what;
        // symlink_status, so a dangling link still counts as a leftover.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temporary))) << leftover.what;
        EXPECT_EQ(slurp(folder / "mySave.sol"), std::string("a=") + leftover.what + "\n");
        EXPECT_FALSE(std::filesystem::is_symlink(folder / "mySave.sol")) << leftover.what;
    }
    EXPECT_EQ(slurp(elsewhere), "not a save");
}

TEST_F(SharedObjectTest, WriteFailureRaisesAnError) {
    auto so = Store::getLocal("mySave");
    so->data["a"] = "1";
    so->flush();
    so->data["a"] = "2";
    // The temporary file cannot be made: the old save stays.
    std::filesystem::create_directories(so->path() + ".tmp");
    EXPECT_THROW(so->flush(), runtime::TextError);
    EXPECT_EQ(Store::getLocal("mySave")->data.at("a"), "1");
    std::filesystem::remove_all(so->path() + ".tmp");

    // The rename fails (a folder stands where the save goes): no temporary file is left behind.
    auto blocked = Store::getLocal("blocked");
    // A non-empty directory at the save path makes the rename fail.
    std::filesystem::create_directories(folder / "blocked.sol" / "x");
    EXPECT_THROW(blocked->flush(), runtime::TextError);
    EXPECT_FALSE(std::filesystem::exists(blocked->path() + ".tmp"));

    // With no serializer, flush throws instead of writing.
    Store::codec.serialize = nullptr;
    EXPECT_THROW(so->flush(), runtime::TextError);
}

TEST_F(SharedObjectTest, NamesCannotLeaveTheSaveFolder) {
    // Parent references, separators, a backslash and an empty name are all rejected.
    for (const char* name : {"../escape", "a/b", "", "..", "back\\slash"})
        EXPECT_THROW(Store::getLocal(name), runtime::TextError) << name;
    // The sub-path is checked too, not only the name.
    EXPECT_THROW(Store::getLocal("ok", "../up"), runtime::TextError);
    EXPECT_NO_THROW(Store::getLocal("_jc-pad"));
}
