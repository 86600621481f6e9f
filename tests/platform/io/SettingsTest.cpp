/*
 * Checks the settings store, which layers overrides over values read from a JSON file. Loading
 * replaces the file layer and leaves the overrides alone, and the typed getters convert on reading
 * and fall back to the given default. The store is static, so the fixture resets it and the data
 * folder after each test. Names and addresses that carry secrets have to be masked in descriptions
 * and in log messages.
 */
#include "platform/io/Settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/Debug.h"
#include "platform/io/Paths.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class SettingsTest : public ::testing::Test {
protected:
    void TearDown() override {
        Settings::Reset();
        Paths::SetDataDir({});
    }
    // Uses the same file name each time, so a second call in a test replaces the earlier content.
    fs::path WriteSettings(const std::string& text) {
        const fs::path file = dir_ / "settings.json";
        std::ofstream(file) << text;
        return file;
    }
    gftest::TempDir dir_;
};

TEST_F(SettingsTest, FileValuesAndCommandLineOverrides) {
    Paths::SetDataDir(dir_.path());
    WriteSettings(R"({"timeServiceUrl": "http://127.0.0.1:8080/time", "retries": 3, "timeout": 2.5,
                      "analyticsEnabled": true, "adAppKey": "k-123"})");
    ASSERT_TRUE(Settings::LoadFromDataDir());
    ASSERT_TRUE(Settings::ApplyOverride("retries=5"));
    // Values given this way are text, and GetBool accepts "yes" as true.
    Settings::Override("extra", "yes");

    EXPECT_EQ(Settings::Get("timeServiceUrl"), "http://127.0.0.1:8080/time");
    EXPECT_EQ(Settings::GetInt("retries"), 5);  // the command line wins over the file
    EXPECT_EQ(Settings::GetFloat("timeout"), 2.5f);
    EXPECT_TRUE(Settings::GetBool("analyticsEnabled"));
    EXPECT_TRUE(Settings::GetBool("extra"));
    EXPECT_EQ(Settings::Get("adAppKey"), "k-123");
    EXPECT_FALSE(Settings::Has("missing"));
    EXPECT_EQ(Settings::Get("missing", "dflt"), "dflt");
    EXPECT_EQ(Settings::GetInt("missing", 9), 9);

    // Values that don't parse as the asked kind fall back to the default with a warning.
    Settings::Override("retries", "many");
    LogCapture log;
    EXPECT_EQ(Settings::GetInt("retries", 1), 1);
    EXPECT_EQ(Settings::GetBool("timeServiceUrl", true), true);
    // One warning for each of the two failed reads; the captured log starts after the earlier
    // reads of missing names.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);

    // Reloading the file keeps the overrides on top.
    WriteSettings(R"({"retries": 8, "other": "x"})");
    ASSERT_TRUE(Settings::LoadFromDataDir());
    // The file now says 8, but the override still wins.
    EXPECT_EQ(Settings::Get("retries"), "many");
    // The file layer is replaced as a whole and not merged, so a name absent from the new file is
    // gone.
    EXPECT_FALSE(Settings::Has("timeServiceUrl"));
    EXPECT_TRUE(Settings::Has("other"));

    EXPECT_FALSE(Settings::ApplyOverride("novalue"));
    EXPECT_FALSE(Settings::ApplyOverride("=x"));
    // Only the first equals sign separates name from value, so the one in the query stays part of
    // the value.
    EXPECT_TRUE(Settings::ApplyOverride("url=http://a/?q=1"));
    EXPECT_EQ(Settings::Get("url"), "http://a/?q=1");
}

TEST_F(SettingsTest, MissingFileIsFine) {
    Settings::Override("a", "1");
    // An absent file counts as a successful load with no values, unlike a file that exists but
    // cannot be parsed.
    EXPECT_TRUE(Settings::Load(dir_ / "none.json"));
    EXPECT_EQ(Settings::Names(), (std::vector<std::string>{"a"}));
}

TEST_F(SettingsTest, MalformedFileNamesTheFileAndKeepsOverridesOnly) {
    Settings::Override("storeKey", "cmdline-secret");
    struct Case {
        const char* text;
        const char* fragment;
    };
    // The first text breaks off inside a string and fails to parse; the second is valid JSON but
    // has an array where an object is needed.
    for (const Case c : {Case{R"({"adSecret": "s3cr3t-unterminated)", "parse error"},
                         Case{R"(["url"])", "found array"}}) {
        const fs::path file = WriteSettings(c.text);
        LogCapture log;
        EXPECT_FALSE(Settings::Load(file));
        ASSERT_EQ(log.Count(LogLevel::Error), 1u) << c.text;
        EXPECT_TRUE(log.Contains(file.string(), LogLevel::Error));
        EXPECT_TRUE(log.Contains(c.fragment, LogLevel::Error)) << log.Lines()[0].text;
        // A parser message can quote the text near the error, so the file's content must be kept
        // out of what is logged.
        EXPECT_FALSE(log.Contains("s3cr3t")) << "a secret from the file reached the log";
        // Nothing from the failed file is kept, and the override set before the load is still
        // there.
        EXPECT_EQ(Settings::Names(), (std::vector<std::string>{"storeKey"}));
    }

    // A value of an unsupported kind is named and skipped; the rest of the file still counts.
    const fs::path file = WriteSettings(R"({"good": "1", "endpoints": ["a", "b"]})");
    LogCapture log;
    EXPECT_TRUE(Settings::Load(file));
    EXPECT_TRUE(log.Contains(file.string() + ": field 'endpoints'", LogLevel::Error));
    EXPECT_EQ(Settings::Get("good"), "1");
    EXPECT_FALSE(Settings::Has("endpoints"));
}

TEST_F(SettingsTest, SecretsAreRedacted) {
    // The match ignores case and looks inside the name, so "keystore" counts because it contains
    // "key".
    for (const char* name : {"adAppKey", "API_KEY", "clientSecret", "authToken", "Password", "keystore"}) {
        EXPECT_TRUE(Settings::IsSecret(name)) << name;
    }
    for (const char* name : {"timeServiceUrl", "analyticsId", "retries"}) EXPECT_FALSE(Settings::IsSecret(name)) << name;

    WriteSettings(R"({"analyticsId": "UA-1", "adAppKey": "hunter2"})");
    ASSERT_TRUE(Settings::Load(dir_ / "settings.json"));
    Settings::Override("storeToken", "tok-xyz");
    // Replaces the value just set. It is not a number on purpose, so that GetInt below fails and
    // has to log a warning about a secret.
    Settings::Override("storeToken", "not-a-number");
    EXPECT_EQ(Settings::Describe(), "adAppKey=***, analyticsId=UA-1, storeToken=***");  // before the address below
    EXPECT_EQ(Settings::Redacted().at("adAppKey"), "***");

    // Each pair is an address and its masked form: user info before the @ and secret query values
    // become ***, while host, port, other parameters and the fragment stay. Parameters may be
    // separated by & or by a semicolon.
    const std::vector<std::pair<std::string, std::string>> urls = {
        {"https://time.example/now", "https://time.example/now"},
        {"https://user:pw@time.example:8443/now", "https://***@time.example:8443/now"},
        {"http://tok@h/?apikey=abc&zone=eu#top", "http://***@h/?apikey=***&zone=eu#top"},
        {"https://h/p?a=1;access_token=xyz&password=p", "https://h/p?a=1;access_token=***&password=***"},
        {"not a url at all", "not a url at all"},
    };
    for (const auto& [url, shown] : urls) EXPECT_EQ(Settings::RedactUrl(url), shown);
    Settings::Override("timeServiceUrl", "https://user:pw@h/x?key=abc");
    // The name is not a secret one, so the value is shown, but the credentials inside the address
    // are still masked.
    EXPECT_EQ(Settings::Redacted().at("timeServiceUrl"), "https://***@h/x?key=***");

    LogCapture log;
    EXPECT_EQ(Settings::GetInt("storeToken", 4), 4);
    // The warning names the setting but masks its value, so the bad text itself does not reach the
    // log.
    EXPECT_TRUE(log.Contains("'storeToken' is ***", LogLevel::Warning));
    EXPECT_FALSE(log.Contains("not-a-number"));
}

}  // namespace
}  // namespace engine
