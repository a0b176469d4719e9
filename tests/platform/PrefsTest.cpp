// The engine's preferences on SQLite and the platform's protected storage.
#include <sys/stat.h>
#include <sys/wait.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include <sqlite3.h>

#include "PlatformFixture.h"
#include "android/ProtectedStorage.h"
#include "engine/Prefs.h"

using engine::Prefs;
using android::ProtectedStorage;

namespace {
class PrefsTest : public PlatformTest {};

// Runs SQL on the protected file with the process state dropped, then reopens nothing.
void onProtectedFile(const std::filesystem::path& file, const std::function<void(sqlite3*)>& f) {
    engine::Singletons::destroyAll();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    f(db);
    sqlite3_close(db);
}

// Flips one byte inside the sealed value of the key.
void flipByte(sqlite3* db, const char* key) {
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &s, nullptr), SQLITE_OK);
    sqlite3_bind_text(s, 1, key, -1, SQLITE_STATIC);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    auto* p = static_cast<const unsigned char*>(sqlite3_column_blob(s, 0));
    std::vector<unsigned char> blob(p, p + sqlite3_column_bytes(s, 0));
    sqlite3_finalize(s);
    blob.at(14) ^= 0x01;
    ASSERT_EQ(sqlite3_prepare_v2(db, "UPDATE kv SET value = ?2 WHERE key = ?1", -1, &s, nullptr), SQLITE_OK);
    sqlite3_bind_text(s, 1, key, -1, SQLITE_STATIC);
    sqlite3_bind_blob(s, 2, blob.data(), static_cast<int>(blob.size()), SQLITE_STATIC);
    ASSERT_EQ(sqlite3_step(s), SQLITE_DONE);
    sqlite3_finalize(s);
}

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
    EXPECT_EQ(Prefs::getString("n", "dflt"), "dflt");
    EXPECT_FLOAT_EQ(Prefs::getFloat("n", 9.0f), 9.0f);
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
    const std::string nasty = "x'); DROP TABLE kv; --\"\\";
    Prefs::setString(nasty, "v");
    Prefs::setInt("other", 3);
    EXPECT_EQ(Prefs::getString(nasty, ""), "v");
    EXPECT_EQ(Prefs::getInt("other", 0), 3);
    Prefs::deleteKey("x' OR '1'='1");
    EXPECT_TRUE(Prefs::hasKey(nasty));
    EXPECT_TRUE(Prefs::hasKey("other"));
}

TEST_F(PrefsTest, AValueSurvivesAChildKilledRightAfterTheWrite) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        Prefs::setInt("survivor", 1234);
        ::kill(::getpid(), SIGKILL);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    restart();
    EXPECT_EQ(Prefs::getInt("survivor", 0), 1234);
}

TEST_F(PrefsTest, AFolderThatCannotHoldTheFileIsLoggedAndGivesDefaults) {
    engine::Application::setPersistentDataPath((dir / "missing" / "deeper").string());
    Prefs::setInt("k", 5);
    EXPECT_EQ(Prefs::getInt("k", -1), -1);
    EXPECT_TRUE(logged("key-value file open failed"));
}

class ProtectedStorageTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ProtectedStorage::setKeyFile("protected.key");
    }
};

TEST_F(ProtectedStorageTest, ValuesRoundTripAndAreSealedAtRestWithAPrivateKeyFile) {
    const std::string secret = "pa\"ss\\word-éü";
    ASSERT_TRUE(ProtectedStorage::set("PASSWORD", secret));
    EXPECT_EQ(ProtectedStorage::get("PASSWORD"), secret);
    EXPECT_TRUE(ProtectedStorage::has("PASSWORD"));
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
    onProtectedFile(dir / "data" / ProtectedStorage::FILE_NAME, [](sqlite3* db) { flipByte(db, "PASSWORD"); });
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
        ASSERT_EQ(sqlite3_exec(db, "UPDATE kv SET key = 'WEB_TICKET_STR'", nullptr, nullptr, nullptr), SQLITE_OK);
    });
    usePackage();
    captureLog();
    ProtectedStorage::setKeyFile("protected.key");
    EXPECT_EQ(ProtectedStorage::get("WEB_TICKET_STR"), std::nullopt);
}

TEST_F(ProtectedStorageTest, NoKeyFileStoresNothingAndADamagedOneIsRefused) {
    ProtectedStorage::setKeyFile("");
    EXPECT_FALSE(ProtectedStorage::set("PASSWORD", "x"));
    EXPECT_TRUE(logged("no key file is set"));
    std::ofstream(dir / "data" / "short.key") << "too short";
    ProtectedStorage::setKeyFile("short.key");
    EXPECT_FALSE(ProtectedStorage::set("PASSWORD", "x"));
    EXPECT_TRUE(logged("is not a 32-byte key"));
    EXPECT_FALSE(ProtectedStorage::has("PASSWORD"));
}
