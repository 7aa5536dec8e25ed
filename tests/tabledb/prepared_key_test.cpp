// Keys derived ahead by the helper program: given only for the password, settings and salt they
// were asked for, and never the reason a sound file is refused.

#include "platform/tabledb/prepared_key.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/tabledb/sealed_file.h"
#include "platform/tabledb/tabledb.h"
#include "tabledb/test_support.h"

namespace tabledb_test {
namespace {

constexpr const char* kPassword = "abc1234567";

class PreparedKey : public TempFolderTest {
protected:
    // An enciphered list file with one record.
    std::string MakeList(const std::string& name, const std::optional<std::string>& password) {
        const std::string file = File(name);
        EXPECT_TRUE(CreateDatabase(file, ListFields(), password));
        EXPECT_TRUE(OpenTableDatabase(file, "make", password));
        EXPECT_TRUE(AppendRecord());
        EXPECT_TRUE(WriteField(1, std::string("甲")));
        EXPECT_TRUE(CloseTableDatabase("make"));
        return file;
    }

    static tabledb::SealParams ParamsOf(const std::string& file) {
        const auto params = tabledb::ReadSealParams(FileBytes(file));
        EXPECT_TRUE(params) << file;
        return params.value_or(tabledb::SealParams{});
    }

    // A stand-in helper of these shell commands.
    std::string Helper(const std::string& name, const std::string& commands) {
        const std::string path = File(name);
        std::ofstream(path) << "#!/bin/sh\n" << commands << "\n";
        chmod(path.c_str(), 0700);
        return path;
    }
    // One that ends well but delivers 32 bytes that are no key.
    std::string WrongKeyHelper() {
        return Helper("wrong-key-helper", "cat >/dev/null\nprintf '%032d' 0");
    }
};

TEST_F(PreparedKey, IsGivenOnlyForThePasswordSettingsAndSaltItWasDerivedFor) {
    const std::string rates = MakeList("rates.dat", kPassword);
    const std::string other = MakeList("other.dat", kPassword);  // a salt of its own
    const std::string plain = MakeList("plain.dat", std::nullopt);
    const tabledb::SealParams params = ParamsOf(rates);
    ASSERT_NE(params.salt, ParamsOf(other).salt);
    tabledb::SecretKey expected;
    ASSERT_TRUE(tabledb::DeriveKey(kPassword, params, expected));

    struct Case {
        const char* name;
        std::string preparedFile, preparedPassword, helper, takenPassword;
        bool given;
    };
    const Case cases[] = {
        {"the same password and file", rates, kPassword, TAXCALC_KEY_HELPER, kPassword, true},
        {"prepared under another password", rates, "abc1234568", TAXCALC_KEY_HELPER, kPassword,
         false},
        {"taken under another password", rates, kPassword, TAXCALC_KEY_HELPER, "abc1234568", false},
        {"prepared for a file with another salt", other, kPassword, TAXCALC_KEY_HELPER, kPassword,
         false},
        {"prepared for a plain file", plain, kPassword, TAXCALC_KEY_HELPER, kPassword, false},
        {"prepared for a missing file", File("missing.dat"), kPassword, TAXCALC_KEY_HELPER,
         kPassword, false},
        {"no helper program", rates, kPassword, File("no-such-helper"), kPassword, false},
    };
    for (const Case& c : cases) {
        tabledb::PrepareKey(c.preparedFile, c.preparedPassword, c.helper);
        tabledb::SecretKey key;
        EXPECT_EQ(tabledb::TakePreparedKey(c.takenPassword, params, key), c.given) << c.name;
        if (c.given) {
            EXPECT_EQ(0, std::memcmp(key.data(), expected.data(), tabledb::SecretKey::kSize))
                << c.name;
        }
        // Given once: a second take finds nothing.
        EXPECT_FALSE(tabledb::TakePreparedKey(kPassword, params, key)) << c.name;
    }

    // A helper that does not deliver in time is ended and its key not waited for.
    tabledb::PrepareKey(rates, kPassword, Helper("slow-helper", "exec sleep 30"));
    tabledb::SecretKey late;
    const auto before = std::chrono::steady_clock::now();
    EXPECT_FALSE(tabledb::TakePreparedKey(kPassword, params, late, std::chrono::milliseconds(200)));
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(10));

    // Prepared from the bytes a file is about to be written with.
    tabledb::PrepareKeyForBytes(FileBytes(rates), kPassword, TAXCALC_KEY_HELPER);
    tabledb::SecretKey key;
    ASSERT_TRUE(tabledb::TakePreparedKey(kPassword, params, key));
    EXPECT_EQ(0, std::memcmp(key.data(), expected.data(), tabledb::SecretKey::kSize));
}

TEST_F(PreparedKey, OpensUseItAndAKeyThatFailsIsDerivedAgainBeforeTheFileIsRefused) {
    const std::string rates = MakeList("rates.dat", kPassword);
    const Bytes before = FileBytes(rates);

    tabledb::PrepareKey(rates, kPassword, TAXCALC_KEY_HELPER);
    ASSERT_TRUE(OpenTableDatabase(rates, "rates", kPassword));
    EXPECT_EQ(ToText(ReadField(1)), "甲");
    ASSERT_TRUE(CloseTableDatabase("rates"));

    tabledb::PrepareKey(rates, kPassword, WrongKeyHelper());
    ASSERT_TRUE(OpenTableDatabase(rates, "rates", kPassword));
    EXPECT_EQ(ToText(ReadField(1)), "甲");
    ASSERT_TRUE(CloseTableDatabase("rates"));

    // A wrong password stays refused, with a key prepared under it or not.
    tabledb::PrepareKey(rates, "abc1234568", TAXCALC_KEY_HELPER);
    EXPECT_FALSE(OpenTableDatabase(rates, "rates", "abc1234568"));
    EXPECT_EQ(FileBytes(rates), before);
}

}  // namespace
}  // namespace tabledb_test
