/*
 * Tests how a configuration file is cut into columns and turned into records. The first column
 * selects a plant from the registry, the plant creates a record, and the record is initiated with
 * the columns and the line number. A line that fails is logged and skipped, so later lines are
 * still read. The fixture writes the text to a temporary file and reads it back with a shared log
 * and registry.
 */
#include <gmock/gmock.h>

#include "support/TestConverter.h"

namespace kelm::test {
namespace {

using namespace config;
using Log = format::external::productlibrary::common::log::Log;
using Columns = std::vector<std::string>;

/// Keeps its columns, unless its name says how to fail.
struct Echo : ClassificationBase {
    const char* recordKey() const override { return "ECHO"; }

    bool initiate(Columns&& given, Log& log, unsigned int lineNumber) override {
        // Copied first, because the next call may move the columns away.
        columns = given;
        // Comes before the tests on `name`, since the base fills it in.
        ClassificationBase::initiate(std::move(given), log, lineNumber);
        if (name == "config") throw ConfigException("Own message");
        if (name == "standard") throw std::runtime_error("why");
        if (name == "mute") throw std::exception();
        // An `int` is not a `std::exception`, so it passes through the reader to the caller.
        if (name == "foreign") throw 1;
        return name != "false";
    }

    Columns columns;
};

struct BarrenPlant : Factory<ClassificationBase, Echo> {
    // Stands for a registered key whose plant yields no record. `clone` is overridden as well, so
    // that a copy keeps this behaviour.
    ClassificationBase* create() const override { return nullptr; }
    FactoryPlant* clone() const override { return new BarrenPlant; }
};

class Reader : public testing::Test {
protected:
    bool read(std::string_view text, const std::string& key = "ECHO") {
        registry.registerPlant(Factory<ClassificationBase, Echo>(), key);
        return readFile(directory.write(u8"m\u00e5l\u4e00.cfg", text));
    }

    bool readFile(const std::filesystem::path& path) { return config.boReadFile(path, log, registry, nullptr); }

    Columns columnsOf(const std::string& line, const std::string& key) {
        read(line, key);
        // The cast holds because the plants registered here create only Echo records.
        return config.records.empty() ? Columns() : static_cast<Echo&>(*config.records.front()).columns;
    }

    TemporaryDirectory directory;
    RecordRegistry registry;
    Config config;
    Log log;
};

TEST_F(Reader, CutsALineIntoColumns) {
    // A column counts only once its semicolon is reached, so "A;B" gives just A. A backslash keeps
    // the next semicolon in the column and stays in the text itself. Braces protect semicolons
    // only when they open the column, hence "p{a;b};" splits. A # ends the line at its start or
    // right after a semicolon, but not inside a group.
    const std::pair<std::string, Columns> cases[] = {
        {"A;B;C;", {"A", "B", "C"}},
        {"A;B", {"A"}},
        {"A", {}},
        {"A;;B;", {"A", "", "B"}},
        {" A ; B ;\r\n", {" A ", " B "}},
        {";A;B;", {";A", "B"}},
        {";", {}},
        {";#A;", {}},
        {"# A;B;", {}},
        {" # A;", {" # A"}},
        {"A;#B;C;", {"A"}},
        {"A;B\\;#C;D;", {"A"}},
        {"A\\;B;C;", {"A\\;B", "C"}},
        {"A\\\\;B;", {"A\\\\;B"}},
        {"{x;y};z;", {"{x;y}", "z"}},
        {"A;{x;#y};z;", {"A", "{x;#y}", "z"}},
        {"{x;y}", {}},
        {"A;{x;y}z", {"A"}},
        {"{a}\\;b;c;", {"{a}\\;b", "c"}},
        {"{a}\\;{b;c};", {"{a}\\;{b", "c}"}},
        {"{{a};b};", {"{{a};b}"}},
        {"A;{a;b;", {"A"}},
        {"p{a;b};", {"p{a", "b}"}},
        {"A;\x1A;B;", {"A", "\x1A", "B"}},
    };
    for (const auto& [line, columns] : cases) {
        // The first expected column is registered as the key, so that lines starting with odd text
        // still produce a record.
        EXPECT_EQ(columnsOf(line, columns.empty() ? "ECHO" : columns.front()), columns) << line;
    }
    EXPECT_EQ(log.getLog(), "");
}

TEST_F(Reader, ALongGroupBeforeManyEscapesIsCutInLinearTime) {
    std::string column = "{" + std::string(1'000'000, 'x') + "}";
    for (int i = 0; i < 1'000'000; ++i) column += "\\;";
    // Cutting in quadratic time would take around 10^12 steps here. Comparing inside EXPECT_TRUE
    // keeps a failure from printing columns of megabytes.
    EXPECT_TRUE(columnsOf("ECHO;" + column + ";", "ECHO") == (Columns{"ECHO", column}));
}

TEST_F(Reader, LogsEachBadLineAndKeepsTheGoodOnesInOrder) {
    registry.registerPlant(BarrenPlant(), "BARREN");
    EXPECT_TRUE(
        read("ECHO;z;\r\n\r\n# comment\necho;x;\nBARREN;\nECHO;false;\nECHO;config;\nECHO;standard;\n"
             "ECHO;mute;\nECHO;a;"));
    EXPECT_EQ(log.getLog(), R"(Configuration:
  Exception: kelm::Factories::factory: Key is not registered (line: 4)
  Illegal key name: BARREN (line: 5)
  Error in values (line: 6)
  Own message (line: 7)
  Exception: why (line: 8)
  Exception: Unknown exception (line: 9)

)");
    ASSERT_EQ(config.records.size(), 2u);
    EXPECT_EQ(config.records[0]->name, "z");
    EXPECT_EQ(config.records[1]->line, 10u);
    log.clear();
    EXPECT_EQ(log.getLog(), "");
}

TEST_F(Reader, OnlyAFileThatOpensReplacesTheRecords) {
    // The record before the throwing line is already stored and survives the exception.
    EXPECT_THROW(read("ECHO;kept;\nECHO;foreign;"), int);
    EXPECT_FALSE(readFile(directory.path / "missing.cfg"));
    EXPECT_FALSE(readFile(directory.path));
    EXPECT_EQ(config.records.size(), 1u);
    // An empty file still opens, so this succeeds and clears the old record, unlike the missing
    // file and the directory above.
    EXPECT_TRUE(read(""));
    EXPECT_EQ(config.records.size(), 0u);
    EXPECT_EQ(log.getLog(), "");
}

#ifdef __linux__
TEST_F(Reader, LogsAReadError) {
    EXPECT_TRUE(readFile("/proc/self/mem"));  // opens, but its first page cannot be read
    // The result is true because the file did open; the failed read shows only in the log.
    EXPECT_EQ(log.getLog(), "Configuration:\n  Error reading file (line: 1)\n\n");
}
#endif

}  // namespace
}  // namespace kelm::test
