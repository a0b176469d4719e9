// The engine's preferences on SQLite and the platform's protected storage.
#include <sys/stat.h>
#include <sys/wait.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <vector>

#include <sqlite3.h>

#include "PlatformFixture.h"
#include "android/ProtectedStorage.h"
#include "engine/Prefs.h"
#include "support/FileSizeLimit.h"

using engine::Prefs;
using android::ProtectedStorage;

namespace {
class PrefsTest : public PlatformTest {};

// Runs SQL on the protected file with the process state dropped, then reopens nothing.
void onProtectedFile(const std::filesystem::path& file, const std::function<void(sqlite3*)>& f) {
    // Dropped first, so that the change is not made beside the store's own open connection or
    // hidden by something it holds. The caller has to set the paths, the log and the key file
    // again before using the storage.
    engine::Singletons::destroyAll();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    f(db);
    sqlite3_close(db);
}

// The sealed value of the key as stored; empty when there is none.
std::vector<unsigned char> storedBlob(sqlite3* db, const char* key) {
    sqlite3_stmt* s = nullptr;
    std::vector<unsigned char> blob;
    // An assertion that returns early needs a void function, so a failed query gives an empty blob
    // here, the same as a key with no row. Callers check for emptiness where it matters.
    if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &s, nullptr) != SQLITE_OK) return blob;
    // SQLITE_STATIC means SQLite keeps the pointer without copying, so the key must stay alive
    // until the statement is finalized.
    sqlite3_bind_text(s, 1, key, -1, SQLITE_STATIC);
    if (sqlite3_step(s) == SQLITE_ROW) {
        auto* p = static_cast<const unsigned char*>(sqlite3_column_blob(s, 0));
        // SQLite owns the bytes and frees them when the statement is finalized, so they are copied
        // out first.
        blob.assign(p, p + sqlite3_column_bytes(s, 0));
    }
    sqlite3_finalize(s);
    return blob;
}

// Flips one byte inside the sealed value of the key.
void flipByte(sqlite3* db, const char* key) {
    sqlite3_stmt* s = nullptr;
    std::vector<unsigned char> blob = storedBlob(db, key);
    // Index 14 needs at least 15 bytes.
    ASSERT_GT(blob.size(), 14u);
    // Flipping a bit with XOR changes the byte whatever it was, for example 0x41 to 0x40; writing
    // a fixed value could by chance leave it the same.
    blob[14] ^= 0x01;
    ASSERT_EQ(sqlite3_prepare_v2(db, "UPDATE kv SET value = ?2 WHERE key = ?1", -1, &s, nullptr), SQLITE_OK);
    sqlite3_bind_text(s, 1, key, -1, SQLITE_STATIC);
    sqlite3_bind_blob(s, 2, blob.data(), static_cast<int>(blob.size()), SQLITE_STATIC);
    ASSERT_EQ(sqlite3_step(s), SQLITE_DONE);
    sqlite3_finalize(s);
}

// A file that cannot be opened reads as an empty string.
std::string fileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
}  // namespace

TEST_F(PrefsTest, TypedValuesWithDefaultsAndAnotherTypeReadingAsTheDefault) {
    EXPECT_EQ(Prefs::getInt("n", 7), 7);
    EXPECT_EQ(Prefs::getString("s", "d"), "d");
    Prefs::setInt("n", 42);
    Prefs::setFloat("f", 2.5f);
    Prefs::setString("s", "text");
    EXPECT_EQ(Prefs::getInt("n", 0), 42);
    EXPECT_FLOAT_EQ(Prefs::getFloat("f", 0), 2.5f);
    EXPECT_EQ(Prefs::getString("s", ""), "text");
    // A value of another type reads as the default.
    EXPECT_EQ(Prefs::getInt("s", -1), -1);
    // Nothing is converted: the stored 42 does not come back as the text "42".
    EXPECT_EQ(Prefs::getString("n", "dflt"), "dflt");
    EXPECT_FLOAT_EQ(Prefs::getFloat("n", 9.0f), 9.0f);
    // Writing another type replaces the old value under that key, so the number 42 is gone and the
    // read below gives its default.
    Prefs::setString("n", "now text");
    EXPECT_EQ(Prefs::getInt("n", -2), -2);
}

TEST_F(PrefsTest, HasDeleteAndDeleteAll) {
    Prefs::setInt("a", 1);
    Prefs::setInt("b", 2);
    EXPECT_TRUE(Prefs::hasKey("a"));
    Prefs::deleteKey("a");
    EXPECT_FALSE(Prefs::hasKey("a"));
    EXPECT_TRUE(Prefs::hasKey("b"));
    Prefs::deleteAll();
    EXPECT_FALSE(Prefs::hasKey("b"));
}

TEST_F(PrefsTest, KeysAreDataNotSql) {
    // Pasted into a statement, this key would close the string and the bracket and then drop the
    // table. It works as an ordinary key only if it is bound as a parameter.
    const std::string nasty = "x'); DROP TABLE kv; --\"\\";
    Prefs::setString(nasty, "v");
    Prefs::setInt("other", 3);
    EXPECT_EQ(Prefs::getString(nasty, ""), "v");
    EXPECT_EQ(Prefs::getInt("other", 0), 3);
    // Pasted into a DELETE, this would make the condition true for each row. As data it matches no
    // key, so both stored ones remain.
    Prefs::deleteKey("x' OR '1'='1");
    EXPECT_TRUE(Prefs::hasKey(nasty));
    EXPECT_TRUE(Prefs::hasKey("other"));
}

TEST_F(PrefsTest, AValueSurvivesAChildKilledRightAfterTheWrite) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // SIGKILL lets no destructor or exit handler run, so the value can only be found later if
    // setInt itself has handed it to the file before returning.
    if (pid == 0) {
        Prefs::setInt("survivor", 1234);
        ::kill(::getpid(), SIGKILL);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Confirms that the child was killed and did not leave through a normal exit, which would
    // prove less.
    ASSERT_TRUE(WIFSIGNALED(status));
    // The write happened in the child's memory, so the parent has to open the file afresh to see
    // it.
    restart();
    EXPECT_EQ(Prefs::getInt("survivor", 0), 1234);
}

TEST_F(PrefsTest, AFolderThatCannotHoldTheFileIsLoggedAndGivesDefaults) {
    // Neither of the two folders exists, and the store does not make them. The write is then lost
    // with a log line, and reading gives the default without throwing.
    engine::Application::setPersistentDataPath((dir / "missing" / "deeper").string());
    Prefs::setInt("k", 5);
    EXPECT_EQ(Prefs::getInt("k", -1), -1);
    EXPECT_TRUE(logged("key-value file open failed"));
}

// The first write makes the file; refused (the disk full for a moment), the next write makes
// it again and is stored, read back, and read by the next process.
TEST_F(PrefsTest, AFileWhoseFirstMakingWasRefusedIsMadeByTheNextWrite) {
    {
        // The limit lasts for this block only; the writes after it must succeed.
        testsupport::FileSizeLimit full(0);
        Prefs::setInt("level", 3);
    }
    EXPECT_TRUE(logged("key-value file create failed"));
    // The refused 3 must not linger in memory as though it had been stored.
    EXPECT_EQ(Prefs::getInt("level", -1), -1);
    // One failed attempt must not mark the file as unusable for the rest of the process.
    Prefs::setInt("level", 4);
    Prefs::setString("name", "hero");
    EXPECT_EQ(Prefs::getInt("level", -1), 4);
    restart();
    EXPECT_EQ(Prefs::getInt("level", -1), 4);
    EXPECT_EQ(Prefs::getString("name", ""), "hero");
}

// Adds the key file to the fixture, along with helpers that put the data folder into a chosen
// state and check what is left there.
class ProtectedStorageTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // The name is taken relative to the data folder, as keyFile shows. It belongs to the
        // process state, so it is set again after each restart.
        ProtectedStorage::setKeyFile("protected.key");
    }
    std::filesystem::path keyFile() const { return dir / "data" / "protected.key"; }
    std::filesystem::path store() const { return dir / "data" / ProtectedStorage::FILE_NAME; }
    /// A start with no key file and no stored value.
    void clear() {
        // The singletons go first, so that no store stays open on a file deleted below. The
        // removal is not recursive and expects plain files in the folder.
        engine::Singletons::destroyAll();
        for (const auto& e : std::filesystem::directory_iterator(dir / "data")) std::filesystem::remove(e.path());
    }
    void restartWithKeyFile() {
        restart();
        ProtectedStorage::setKeyFile("protected.key");
    }
    /// The names in the data folder that start with the key file's name but are not it.
    std::vector<std::string> keyFileLeftovers() const {
        std::vector<std::string> found;
        // A temporary is named after the key file with more text behind it, so the prefix finds it
        // whatever its ending. The store protected.db does not match.
        for (const auto& e : std::filesystem::directory_iterator(dir / "data")) {
            std::string name = e.path().filename().string();
            if (name.starts_with("protected.key") && name != "protected.key") found.push_back(name);
        }
        return found;
    }
    void expectPrivateKeyFile() const {
        struct stat sb {};
        ASSERT_EQ(::stat(keyFile().c_str(), &sb), 0);
        // The mask removes the file type bits from the mode: a regular file with 0100600 gives
        // 0600, readable and writable by its owner only.
        EXPECT_EQ(sb.st_mode & 0777, 0600u);
        EXPECT_EQ(sb.st_size, static_cast<off_t>(ProtectedStorage::KEY_SIZE));
        EXPECT_EQ(keyFileLeftovers(), std::vector<std::string>{});
    }
};

TEST_F(ProtectedStorageTest, ValuesRoundTripAndAreSealedAtRestWithAPrivateKeyFile) {
    const std::string secret = "pa\"ss\\word-éü";
    ASSERT_TRUE(ProtectedStorage::set("PASSWORD", secret));
    EXPECT_EQ(ProtectedStorage::get("PASSWORD"), secret);
    EXPECT_TRUE(ProtectedStorage::has("PASSWORD"));
    // Looks for the first five characters of the secret in the raw bytes of the store, where only
    // the sealed form may appear.
    EXPECT_EQ(fileBytes(dir / "data" / ProtectedStorage::FILE_NAME).find("pa\"ss"), std::string::npos);
    struct stat sb {};
    ASSERT_EQ(::stat((dir / "data" / "protected.key").c_str(), &sb), 0);
    EXPECT_EQ(sb.st_mode & 0777, 0600u);
    EXPECT_EQ(sb.st_size, 32);
    // The same key file opens the value again in a fresh process state.
    restart();
    ProtectedStorage::setKeyFile("protected.key");
    EXPECT_EQ(ProtectedStorage::get("PASSWORD"), secret);
    ProtectedStorage::remove("PASSWORD");
    EXPECT_FALSE(ProtectedStorage::has("PASSWORD"));
}

TEST_F(ProtectedStorageTest, AValueFailingAuthenticationReadsAsAbsentAndIsLogged) {
    ASSERT_TRUE(ProtectedStorage::set("PASSWORD", "secret"));
    ASSERT_TRUE(ProtectedStorage::set("OTHER", "other"));
    // Damages one of the two values. The other must still open, which shows that each value is
    // authenticated by itself.
    onProtectedFile(dir / "data" / ProtectedStorage::FILE_NAME, [](sqlite3* db) { flipByte(db, "PASSWORD"); });
    // onProtectedFile has dropped the process state, so the paths, the log and the key file name
    // are set again before the next read.
    usePackage();
    captureLog();
    ProtectedStorage::setKeyFile("protected.key");
    EXPECT_EQ(ProtectedStorage::get("PASSWORD"), std::nullopt);
    EXPECT_TRUE(logged("failed authentication"));
    EXPECT_EQ(ProtectedStorage::get("OTHER"), "other");
}

TEST_F(ProtectedStorageTest, AValueMovedUnderAnotherKeyDoesNotOpen) {
    ASSERT_TRUE(ProtectedStorage::set("PASSWORD", "secret"));
    onProtectedFile(dir / "data" / ProtectedStorage::FILE_NAME, [](sqlite3* db) {
        // Only the name in the row changes and the sealed bytes stay intact. The read must still
        // fail, because a value is sealed together with its key name. The table has this one row,
        // so no condition is needed.
        ASSERT_EQ(sqlite3_exec(db, "UPDATE kv SET key = 'WEB_TICKET_STR'", nullptr, nullptr, nullptr), SQLITE_OK);
    });
    usePackage();
    captureLog();
    ProtectedStorage::setKeyFile("protected.key");
    EXPECT_EQ(ProtectedStorage::get("WEB_TICKET_STR"), std::nullopt);
}

TEST_F(ProtectedStorageTest, NoKeyFileStoresNothingAndALongOneIsRefused) {
    ProtectedStorage::setKeyFile("");
    // Without a key the value must be refused, not stored unsealed.
    EXPECT_FALSE(ProtectedStorage::set("PASSWORD", "x"));
    EXPECT_TRUE(logged("no key file is set"));
    // One byte over the size, 33 in all. Such a file is no half-written key, so it is refused and
    // its bytes are left as they were, as the last check confirms.
    const std::string tooLong(ProtectedStorage::KEY_SIZE + 1, 'k');
    std::ofstream(dir / "data" / "long.key") << tooLong;
    ProtectedStorage::setKeyFile("long.key");
    EXPECT_FALSE(ProtectedStorage::set("PASSWORD", "x"));
    EXPECT_TRUE(logged("is not a 32-byte key"));
    EXPECT_FALSE(ProtectedStorage::has("PASSWORD"));
    EXPECT_EQ(fileBytes(dir / "data" / "long.key"), tooLong);
}

// What a start killed while making the key file can leave (by writing it in place, or
// between the steps of making it in a temporary), each followed by a start that stores and
// reads a credential, again after a restart, with a whole private key file and no temporary.
TEST_F(ProtectedStorageTest, EveryLeftoverOfAKilledKeyMakerIsFollowedByAWorkingKey) {
    const std::string whole(ProtectedStorage::KEY_SIZE, '\x5a');
    // Built from the same mark the storage uses for its temporaries, so the storage can recognize
    // it as one of its own.
    const auto temp = dir / "data" / (std::string("protected.key") + ProtectedStorage::TEMP_MARK + "5f3a9c0e12b4d678");
    struct Case {
        const char* name;
        // No value means the file does not exist, while an empty string means it exists with no
        // bytes. These are different cases for the storage.
        std::optional<std::string> key, temp;  // the key file's and a temporary's bytes, if any
        // repaired says whether the log line about a replaced short key is expected. It is false
        // with no key file at all, since making the first key is not a replacement.
        bool tempIsTheKey, repaired;           // the temporary is a link of the key file
    };
    const Case cases[] = {
        {"an empty key file", "", std::nullopt, false, true},
        {"a key file of a few bytes", "\x11\x22\x33\x44\x55", std::nullopt, false, true},
        {"a key file one byte short", std::string(ProtectedStorage::KEY_SIZE - 1, '\x7e'), std::nullopt, false, true},
        {"a short temporary and no key file", std::nullopt, "\x01\x02\x03", false, false},
        {"a whole temporary and no key file", std::nullopt, whole, false, false},
        {"the key linked into place and its temporary", whole, whole, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        if (c.key) std::ofstream(keyFile(), std::ios::binary) << *c.key;
        // Two names for one file, as left by a start killed after linking the key into place and
        // before removing the temporary. This branch comes first, so the temp bytes in that case
        // are not written separately.
        if (c.tempIsTheKey) std::filesystem::create_hard_link(keyFile(), temp);
        else if (c.temp) std::ofstream(temp, std::ios::binary) << *c.temp;
        restartWithKeyFile();
        // Each case must find only its own log lines, as the check below also expects the repair
        // line to be absent in some cases.
        lines.clear();
        ASSERT_TRUE(ProtectedStorage::set("PASSWORD", c.name));
        EXPECT_EQ(ProtectedStorage::get("PASSWORD"), c.name);
        EXPECT_EQ(logged("the key file was short and nothing is sealed with it; a new key is made"), c.repaired);
        const std::string key = fileBytes(keyFile());
        // A whole key already in place may have sealed values, so it must be kept and only the
        // temporary name removed. In the other cases a new key may be made.
        if (c.tempIsTheKey) {
            EXPECT_EQ(key, whole);
        }
        expectPrivateKeyFile();
        restartWithKeyFile();
        EXPECT_EQ(ProtectedStorage::get("PASSWORD"), c.name);
        // The second start must use the key the first one left. A key made anew would leave the
        // stored value unreadable.
        EXPECT_EQ(fileBytes(keyFile()), key);
        expectPrivateKeyFile();
    }
}

TEST_F(ProtectedStorageTest, AShortKeyFileBesideStoredValuesIsRefusedAndTheValuesStay) {
    // Cuts the key to 0 and then to 31 bytes. Short files like these are replaced when nothing is
    // stored, but here a value depends on the key.
    for (size_t left : {size_t{0}, ProtectedStorage::KEY_SIZE - 1}) {
        SCOPED_TRACE(left);
        clear();
        restartWithKeyFile();
        ASSERT_TRUE(ProtectedStorage::set("PASSWORD", "secret"));
        const std::string key = fileBytes(keyFile());
        std::vector<unsigned char> sealed;
        // Keeps the sealed bytes for comparison later. The helper also drops the process state, so
        // no key stays in memory when the file is cut.
        onProtectedFile(store(), [&](sqlite3* db) { sealed = storedBlob(db, "PASSWORD"); });
        ASSERT_FALSE(sealed.empty());
        std::filesystem::resize_file(keyFile(), left);
        restartWithKeyFile();
        lines.clear();
        EXPECT_FALSE(ProtectedStorage::set("OTHER", "x"));
        EXPECT_EQ(ProtectedStorage::get("PASSWORD"), std::nullopt);
        EXPECT_TRUE(logged("the key file is not a 32-byte key"));
        // A new key in place of the short one would make the stored password unreadable for good,
        // even if the old key were put back next to it.
        EXPECT_FALSE(logged("a new key is made"));
        EXPECT_EQ(fileBytes(keyFile()), key.substr(0, left));
        // The stored value must be unchanged byte for byte, and the refused set must have left no
        // row behind.
        onProtectedFile(store(), [&](sqlite3* db) {
            EXPECT_EQ(storedBlob(db, "PASSWORD"), sealed);
            EXPECT_TRUE(storedBlob(db, "OTHER").empty());
        });
        // The whole key back opens the value again.
        std::ofstream(keyFile(), std::ios::binary | std::ios::trunc) << key;
        restartWithKeyFile();
        EXPECT_EQ(ProtectedStorage::get("PASSWORD"), "secret");
    }
}

// The store made while the disk refuses writes, beside a whole key file and beside a short
// one: the credential is refused with the reason, and once the disk has room it is stored and
// read, in the same process and the next.
TEST_F(ProtectedStorageTest, AStoreWhoseFirstMakingWasRefusedStoresOnceTheDiskHasRoom) {
    struct Case {
        const char* name;
        std::optional<std::string> key;
        const char* reason;
    };
    // With a whole key the first obstacle is making the store. With an empty one the storage must
    // first learn whether anything is sealed with it; it cannot read the store, so it keeps the
    // short file and refuses.
    const Case cases[] = {
        {"a whole key file", std::string(ProtectedStorage::KEY_SIZE, '\x3c'), "key-value file create failed"},
        {"an empty key file", "", "cannot read protected.db; the short key file is kept"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        if (c.key) std::ofstream(keyFile(), std::ios::binary) << *c.key;
        restartWithKeyFile();
        lines.clear();
        {
            testsupport::FileSizeLimit full(0);
            EXPECT_FALSE(ProtectedStorage::set("PASSWORD", "first"));
        }
        EXPECT_TRUE(logged(c.reason));
        // An empty key file must not be reported as a bad key here: the reason is the store that
        // could not be read.
        EXPECT_FALSE(logged("is not a 32-byte key"));
        // Runs in the same process with no restart in between, so neither the store nor the key
        // may remember the earlier refusal as final.
        ASSERT_TRUE(ProtectedStorage::set("PASSWORD", "secret"));
        EXPECT_EQ(ProtectedStorage::get("PASSWORD"), "secret");
        // In the second case this also shows that the empty key file has by now been replaced with
        // a whole one.
        expectPrivateKeyFile();
        restartWithKeyFile();
        EXPECT_EQ(ProtectedStorage::get("PASSWORD"), "secret");
    }
}

// Starts making the key at the same moment, from no key file and from a short one with
// nothing stored: every value one of them seals opens with the key file they leave.
TEST_F(ProtectedStorageTest, StartsMakingTheKeyAtOnceEndWithOneKey) {
    constexpr int STARTS = 4, ROUNDS = 6;
    // The 7 is the length of "start 0", so it holds only while the start's number has one digit,
    // that is for up to ten starts.
    constexpr size_t SEALED_SIZE = ProtectedStorage::NONCE_SIZE + 7 + ProtectedStorage::TAG_SIZE;  // "start N"
    for (bool shortFirst : {false, true}) {
        for (int round = 0; round < ROUNDS; ++round) {
            SCOPED_TRACE(std::string(shortFirst ? "short" : "no") + " key file, round " + std::to_string(round));
            clear();
            if (shortFirst) std::ofstream(keyFile()) << "cut";
            // Done before the forks, so the children inherit the key file's name but no key, and
            // each has to get one by itself.
            restartWithKeyFile();
            // Nothing is ever written to go; it works as a gate that opens for all children when
            // its last write end is closed. The sealed values come back through out.
            int go[2], out[2];
            ASSERT_EQ(::pipe(go), 0);
            ASSERT_EQ(::pipe(out), 0);
            std::vector<pid_t> starts;
            for (int i = 0; i < STARTS; ++i) {
                pid_t pid = ::fork();
                // The child closes its own copy of the write end first, since a read sees the end
                // of the pipe only when no process holds that end open.
                if (pid == 0) {
                    ::close(go[1]);
                    char c;
                    ssize_t n = ::read(go[0], &c, 1);  // returns when the parent closes its end
                    auto sealed = ProtectedStorage::seal("PASSWORD", "start " + std::to_string(i));
                    // Reading 0 bytes means the gate opened as planned. Each value goes out in a
                    // single small write, which a pipe does not mix with those of other writers.
                    // The child then leaves by _exit, so it does not carry on with the parent's
                    // tests.
                    bool ok = n == 0 && sealed && sealed->size() == SEALED_SIZE &&
                              ::write(out[1], sealed->data(), sealed->size()) == static_cast<ssize_t>(SEALED_SIZE);
                    ::_exit(ok ? 0 : 1);
                }
                if (pid > 0) starts.push_back(pid);
            }
            ::close(go[0]);
            ::close(go[1]);
            ::close(out[1]);
            // Waiting before reading works because four short values fit into the pipe's buffer,
            // so no child blocks on its write.
            for (pid_t pid : starts) {
                int status = 0;
                ::waitpid(pid, &status, 0);
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            }
            // The spare byte lets the count exceed the expected size if the children send too
            // much; an exact buffer would hide that.
            std::vector<unsigned char> all(SEALED_SIZE * STARTS + 1);
            size_t got = 0;
            // Ends at the end of the pipe, which comes because the parent has closed its own write
            // end and the children have exited.
            for (ssize_t n; (n = ::read(out[0], all.data() + got, all.size() - got)) > 0;)
                got += static_cast<size_t>(n);
            ::close(out[0]);
            // A failed fork adds no id to the list, so it shows up here.
            ASSERT_EQ(starts.size(), static_cast<size_t>(STARTS));
            ASSERT_EQ(got, SEALED_SIZE * STARTS);
            restartWithKeyFile();
            for (int i = 0; i < STARTS; ++i) {
                std::vector<uint8_t> sealed(all.begin() + i * SEALED_SIZE, all.begin() + (i + 1) * SEALED_SIZE);
                // The values arrive in the order the children wrote them, so value 0 may well read
                // "start 2". Only the common beginning is checked; opening at all shows that the
                // key left in the file is the one that sealed it.
                auto text = ProtectedStorage::open("PASSWORD", sealed);
                EXPECT_TRUE(text && text->starts_with("start ")) << "value " << i;
            }
            expectPrivateKeyFile();
        }
    }
}
