// Runs catalogue-to-ifc as its user does. The sample's values are checked in tests/independent-reader.
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Core/Guid.h"
#include "support/Files.h"
#include "support/IfcText.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;
using kelm::test::countOf;
using kelm::test::readText;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

const std::string pumps = "TYPE;pump;IfcPumpType;CIRCULATOR;\nVALUE;IfcRoot.Name;Name;\n";
const std::string onePump = "Category,Name\npump,A\n";

fs::path fromUtf8(const std::string& text) {
    // A path made from char8_t text is read as UTF-8 on every platform, whereas one made from a
    // plain string would follow the code page on Windows.
    return std::u8string(text.begin(), text.end());
}

std::string readSample(const char* name) {
    return readText(fromUtf8(KELM_TEST_SOURCE_DIR "/../examples/catalogue/sample") / name);
}

/// The names of the pump types, as written and each followed by '|'.
std::string pumpNames(const std::string& ifc) {
    // Counts from the start of the record to the first letter of the name: the literal has empty
    // quotes for the GlobalId, and ifcLength adds the characters between them. It relies on $ as
    // the second attribute.
    const std::size_t toName = std::string("IFCPUMPTYPE('',$,'").size() + kelm::Guid::ifcLength;
    std::string names;
    for (auto at = ifc.find("IFCPUMPTYPE("); at != std::string::npos; at = ifc.find("IFCPUMPTYPE(", at)) {
        at += toName;
        // The name ends at the first apostrophe followed by a comma, so names used with this
        // helper must not contain that pair. Escapes stay undecoded.
        names += ifc.substr(at, ifc.find("',", at) - at) + '|';
    }
    return names;
}

/// Each test works in a new folder, where out.ifc starts as an older file.
class Catalogue : public testing::Test {
protected:
    struct Result {
        int status;
        std::string out, err, ifc;
    };

    // The working directory belongs to the whole process. The member start has stored the old one
    // before this body runs, and the destructor goes back before the folder member is destroyed.
    Catalogue() { fs::current_path(folder.path); }
    ~Catalogue() override { fs::current_path(start); }

    void write(const std::string& name, const std::string& text) const { folder.write(fromUtf8(name), text); }

    Result run(const std::string& arguments) const {
        // A known old content lets a test tell an untouched output from a rewritten one.
        write("out.ifc", "old");
        // The redirections stand before the arguments, so a test can add its own 2> at the end and
        // win over err.txt.
        const std::string command = "\"" CATALOGUE_TO_IFC "\" >out.txt 2>err.txt " + arguments;
#ifdef _WIN32
        // The command interpreter strips one outer pair of quotes, hence the extra pair around the
        // command. The wide call keeps file names beyond the code page.
        const int status = _wsystem(fromUtf8('"' + command + '"').c_str());
#else
        // Limits the stack to 1024 KiB, so deep recursion fails here too.
        const int waitStatus = std::system(("ulimit -s 1024 && " + command).c_str());  // as on Windows
        // A run ended by a signal has no exit status and becomes -1, which no test expects.
        const int status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
#endif
        return {status, readText("out.txt"), readText("err.txt"), readText("out.ifc")};
    }

    Result convert(const std::string& config, const std::string& csv,
                   const std::string& arguments = "in.cfg in.csv out.ifc") const {
        write("in.cfg", config);
        write("in.csv", csv);
        return run(arguments);
    }

    static void expectRefused(const Result& result, const std::string& message) {
        SCOPED_TRACE(message);
        // Status 2 means that nothing was converted: no summary is printed and the old output
        // stays. Status 1 means that the output was written but problems were reported, and 0 that
        // there were none.
        EXPECT_EQ(result.status, 2);
        EXPECT_THAT(result.err, HasSubstr(message));
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.ifc, "old");
    }

private:
    const fs::path start = fs::current_path();
    const kelm::test::TemporaryDirectory folder;
};

TEST_F(Catalogue, ConvertsTheSampleWithTheVersionAndSharingAskedFor) {
    for (const char* name : {"catalogue.cfg", "catalogue.csv"}) write(name, readSample(name));
    const Result shared = run("catalogue.cfg catalogue.csv out.ifc");
    EXPECT_EQ(shared.status, 0);
    EXPECT_EQ(shared.err, "");
    EXPECT_EQ(shared.out, "Wrote out.ifc (products: 9, groups: 6, rows filtered out: 1, problems: 0)\n");
    EXPECT_THAT(shared.ifc, AllOf(HasSubstr("FILE_SCHEMA(('IFC4X3_TC1'))"), HasSubstr("FILE_NAME('out.ifc',"),
                                  HasSubstr(",'catalogue',"), HasSubstr(",'catalogue product library',")));
    // Sharing writes equal content once: one Manufacturer property serves all nine products. Three
    // products have base quantities, two of them alike, so two sets remain. Without sharing the
    // counts are nine and three.
    EXPECT_EQ(countOf("('Manufacturer',", shared.ifc), 1u);
    EXPECT_EQ(countOf("'Qto_PumpBaseQuantities'", shared.ifc), 2u);

    // Options may stand between the file names.
    const Result unshared = run("--no-sharing catalogue.cfg --ifc-version IFC4 catalogue.csv out.ifc");
    EXPECT_EQ(unshared.status, 0);
    EXPECT_THAT(unshared.ifc, HasSubstr("FILE_SCHEMA(('IFC4'))"));
    EXPECT_EQ(countOf("('Manufacturer',", unshared.ifc), 9u);
    EXPECT_EQ(countOf("'Qto_PumpBaseQuantities'", unshared.ifc), 3u);
}

TEST_F(Catalogue, TheSamplesScriptsMakeNoValueOfAnEmptyCell) {
    // Besides empty cells, the second pump has a single blank under Max °C. One pipe has only a
    // size and the other only a length, so neither can give a surface area, and no row may yield a
    // bare 'DN ' prefix.
    const Result result = convert(
        readSample("catalogue.cfg"),
        "Category,Size,Length mm,Max °C,Code,Name,Status,Weight kg,Control,Pressure kPa,"
        "Flows m³/s,Currents A,Gangs\npump,,,,,,,,,,,,\npump,,, ,,,,,,,,,\npipe,22,,,,,,,,,,,\npipe,,2500,,,,,,,,,,\n");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(result.out, HasSubstr("products: 4,"));
    EXPECT_THAT(result.ifc,
                Not(testing::AnyOf(HasSubstr("TemperatureRange"), HasSubstr("OuterSurfaceArea"), HasSubstr("'DN '"))));
}

TEST_F(Catalogue, PrintsHelp) {
    const Result result = run("--help");
    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(result.out, testing::StartsWith("usage: catalogue-to-ifc CONFIG CATALOGUE OUTPUT"));
}

TEST_F(Catalogue, TakesFileNamesBeyondAscii) {
    write("Wärme.cfg", pumps);
    write("製品.csv", onePump);
    const Result result = run("Wärme.cfg 製品.csv Ж😀.ifc");
    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(result.out, HasSubstr("Wrote Ж😀.ifc"));
    // Characters beyond ASCII are written as hexadecimal code units after \X2\, so Ж is 0416 and
    // 製品 is 88FD54C1. The second pattern also shows that the name comes from the catalogue file
    // and not from the configuration.
    EXPECT_THAT(readText(fromUtf8("Ж😀.ifc")),
                AllOf(HasSubstr(R"(FILE_NAME('\X2\0416)"), HasSubstr(R"(,'\X2\88FD54C1\X0\',)")));
}

TEST_F(Catalogue, ReadsCsv) {
    // The cases cover, in order: a header alone; a byte order mark, CRLF and a last line without
    // an end; blank lines and rows of empty cells, which make no product, while a row with only a
    // category makes one without a name; doubled quotes, and a quote inside an unquoted cell,
    // which is plain text; line breaks in quotes and the character 1A, which are data and do not
    // end the file. Columns without a name may repeat.
    const struct {
        const char *csv, *names;
    } cases[] = {
        {"Category,Name\n", ""},
        {"\xEF\xBB\xBF\"Category\",Name\r\npump,A\r\npump,\"B\"\r\npump,C", "A|B|C|"},
        {"\nName,Category,,\n\nA,pump,,\r\n\r\n,,,\n,pump,,\n", "A||"},
        {"Category,Name\npump,\"a,\"\"b\"\"\"\npump,1/2\" x\npump,\"\"\"\"\n", "a,\"b\"|1/2\" x|\"|"},
        {"Category,Name\npump,\"a\r\n\nb\"\npump, c\x1A\n", R"(a\X2\000D000A000A\X0\b| c\X2\001A\X0\|)"},
    };
    for (const auto& [csv, names] : cases) {
        const Result result = convert(pumps, csv);
        EXPECT_EQ(result.status, 0) << csv << result.err;
        EXPECT_EQ(pumpNames(result.ifc), names);
    }
}

TEST_F(Catalogue, MakesEachGroupPathOnce) {
    const Result result =
        convert(pumps, "Category,Name,Group\npump,1,A/B\npump,2,/A//B/\npump,3,B/A\npump,4,A\npump,5,/\nfan,6,C\n");
    // The four are A, A/B, B and B/A. Empty parts of a path are dropped, so /A//B/ is A/B and a
    // lone / is no group. The fan row has an unknown category, so its group C is not made either.
    EXPECT_EQ(countOf("IFCGROUP(", result.ifc), 4u);
    EXPECT_EQ(pumpNames(result.ifc), "1|2|3|4|5|");
}

TEST_F(Catalogue, ReportsFaultyRowsByNumberAndWritesTheRest) {
    // Rows are counted as records, not as lines: the break inside the quoted A does not count, but
    // the blank line after it is row 3, so the fan is row 4. Only the unclosed quote ends the
    // reading, because the end of its row cannot be found; J is lost with it.
    const Result result = convert(pumps,
                                  "Category,Name\npump,\"A\n\"\n\nfan,B\n,C\npump\npump,D,\npump,\"E\"x\n"
                                  "pump,F\rG\npump,H\npump,\"I\npump,J\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              "in.csv, row 4: Unknown category 'fan'\n"
              "in.csv, row 5: Unknown category ''\n"
              "in.csv, row 6: Expected 2 cells, found 1\n"
              "in.csv, row 7: Expected 2 cells, found 3\n"
              "in.csv, row 8: Text after a closing quote\n"
              "in.csv, row 9: Carriage return without a line feed\n"
              "in.csv, row 11: A quote is never closed, so the rest of the file is not converted\n");
    EXPECT_EQ(result.out, "Wrote out.ifc (products: 2, groups: 0, rows filtered out: 0, problems: 7)\n");
    EXPECT_EQ(pumpNames(result.ifc), R"(A\X2\000A\X0\|H|)");
}

TEST_F(Catalogue, ReportsAFaultyValueAndKeepsTheProduct) {
    const struct {
        std::string record, cell, message;
    } cases[] = {
        {"VALUE;IfcRoot.GlobalId;X;", "1", "'1' is no value for IfcRoot.GlobalId"},
        {"VALUE;Qto_PumpBaseQuantities.GrossWeight;X;", "\"2,5\"", "'2,5' is no value for Qto_Pump"},
        {"VALUE;Qto_BodyGeometryValidation.SurfaceGenusAfterFeatures;X;", "many", "'many' is no value for Qto_Body"},
        {"VALUE;Pset_PumpTypeCommon.FlowRateRange;X;", "1;2", "Expected three values"},
        {"VALUE;Pset_PumpTypeCommon.Reference.Colour;X;", "red", "Not able to set value on property: Reference"},
        {"SCRIPT;IfcRoot.Description;{cell(\"Y\")};", "", "The catalogue has no column 'Y'"},
        {"SCRIPT;IfcRoot.Description;{1 +};", "", "Script error: "},
        {"SCRIPT;IfcRoot.Description;{var x = cell(\"X\"); throw(x); x};", "odd", "The script threw: odd"},
        {"SCRIPT;IfcRoot.Description;{throw(runtime_error(\"odd\"))};", "", "The script threw: odd"},
        {"SCRIPT;IfcRoot.Description;{throw(1)};", "", "The script threw"},
    };
    for (const auto& [record, cell, message] : cases) {
        SCOPED_TRACE(record);
        const Result result = convert(record + '\n' + pumps, "Category,Name,X\npump,A," + cell);
        EXPECT_EQ(result.status, 1);
        EXPECT_THAT(result.err, AllOf(testing::StartsWith("in.csv, row 2: "), HasSubstr(message),
                                      testing::EndsWith(" (configuration line 1)\n")));
        // A faulty value costs only itself: the product is still written with its name, but
        // without an empty quantity in place of the refused one.
        EXPECT_EQ(pumpNames(result.ifc), "A|");
        EXPECT_THAT(result.ifc, Not(HasSubstr("IFCQUANTITY")));
    }
}

TEST_F(Catalogue, TakesAQuantityOnlyIfItIsOneNumber) {
    // Each of these starts with or resembles a number, and a lenient parser would take part of it,
    // such as 10 from 10-12. Only blanks around the number are allowed.
    const std::string refused[] = {"1\u00A0250", "10-12", "1½", "01-Feb", "+ 5", "++5", "850 g", "0x10", "1e", "inf"};
    std::string csv = "Category,Name,X\npump,A, +2.5e1\t\n";
    for (const std::string& cell : refused) csv += "pump,B," + cell + '\n';
    const Result result = convert(pumps + "VALUE;Qto_PumpBaseQuantities.GrossWeight;X;\n", csv);
    EXPECT_EQ(result.status, 1);
    for (const std::string& cell : refused) EXPECT_THAT(result.err, HasSubstr("'" + cell + "' is no value for Qto_"));
    EXPECT_THAT(result.ifc, HasSubstr("('GrossWeight',$,$,25.,$)"));
    // The one quantity is that of A, so no refused cell left a quantity behind.
    EXPECT_EQ(countOf("=IFCQUANTITY", result.ifc), 1u);
}

TEST_F(Catalogue, GivesScriptsCellsAsDataAndTakesEmptyResultsAsNoValue) {
    // The script runs after the VALUE record for the same target. For A it returns an empty text,
    // which counts as no value and leaves the name from the Name column. The script for the valve
    // set must not run for pumps, or its throw would be reported.
    const Result result = convert(pumps +
                                      "SCRIPT;IfcRoot.Name;{var x = cell(\"X\"); x};\n"
                                      "SCRIPT;Pset_ValveTypeCommon.Reference;{throw(\"not for pumps\")};\n",
                                  "Category,Name,X\npump,A,\npump,B,\"\"\"); throw(${1}\"\n");
    EXPECT_EQ(result.status, 0) << result.err;
    // The cell of B holds a quote, a bracket and a ${1}. It comes back unchanged as the name,
    // since cell() passes text and does not paste it into the script.
    EXPECT_EQ(pumpNames(result.ifc), "A|\"); throw(${1}|");
}

TEST_F(Catalogue, PassesOverRowsUnlessEveryFilterIsTrue) {
    // Filters come before the category lookup, so the fan is passed over without the complaint
    // that its category is unknown. The 1 in row C is no boolean true, which filters the row out
    // without a problem, whereas the throw in row D is reported and filters it out as well. Four
    // rows go and E stays.
    const Result result = convert(pumps + "FILTER;{cell(\"Category\") != \"fan\"};\nFILTER;{eval(cell(\"X\"))};\n",
                                  "Category,Name,X\nfan,A,true\npump,B,false\npump,C,1\npump,D,throw(1)\n"
                                  "pump,E,true\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.err, testing::StartsWith("in.csv, row 5: The script threw"));
    EXPECT_EQ(result.out, "Wrote out.ifc (products: 1, groups: 0, rows filtered out: 4, problems: 1)\n");
    EXPECT_EQ(pumpNames(result.ifc), "E|");
}

TEST_F(Catalogue, PrintsEachOfTheWritersProblemsOnALine) {
    const Result result =
        convert(pumps + "VALUE;Pset_PumpTypeCommon.ConnectionSize;X;\nVALUE;Qto_PumpBaseQuantities.GrossWeight;Y;\n",
                "Category,Name,X,Y\npump,A,big,1\npump,B,20,-1\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.err, AllOf(testing::StartsWith("out.ifc: IfcPumpType 'A', "),
                                  HasSubstr(")\nout.ifc: IfcPumpType 'B', "), testing::EndsWith(")\n")));
    EXPECT_EQ(pumpNames(result.ifc), "A|B|");
}

TEST_F(Catalogue, ShowsThatAUnitRecordAddsNothing) {
    const Result result = convert(pumps + "UNIT;LINEARVELOCITYUNIT;\n", onePump);
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.err, AllOf(HasSubstr("Not implemented yet."), HasSubstr("DerivedUnit")));
    EXPECT_EQ(pumpNames(result.ifc), "A|");
}

TEST_F(Catalogue, RefusesBadUsageAndUnusableFiles) {
    // Every case must leave the old out.ifc as it was, also where it is named as an input. The
    // comparison of files goes by the file and not by the spelling, so ./out.ifc is recognised as
    // out.ifc. A directory given as the catalogue counts as unreadable.
    const struct {
        const char *arguments, *message;
    } cases[] = {
        {"", "Expected three files"},
        {"in.cfg in.csv out.ifc more", "Expected three files"},
        {"in.cfg in.csv out.ifc --fast", "Unknown option '--fast'"},
        {"in.cfg in.csv out.ifc --ifc-version", "--ifc-version needs a name"},
        {"in.cfg in.csv out.ifc --ifc-version IFC2X3", "Unknown IFC version 'IFC2X3'"},
        {"in.cfg out.ifc ./out.ifc", "OUTPUT is one of the inputs"},
        {"out.ifc in.csv out.ifc", "OUTPUT is one of the inputs"},
        {"missing.cfg in.csv out.ifc", "Cannot read missing.cfg"},
        {"in.cfg missing.csv out.ifc", "Cannot read missing.csv"},
        {"in.cfg . out.ifc", "Cannot read ."},
        {"in.cfg in.csv missing/out.ifc", "Not possible to open output file (missing/out.ifc)"},
#ifdef __linux__
        {"in.cfg /proc/self/mem out.ifc", "Cannot read /proc/self/mem"},  // opens, and then fails
        {"in.cfg in.csv /dev/full", "Error during write of ifc file"},
#endif
    };
    for (const auto& [arguments, message] : cases) expectRefused(convert(pumps, onePump, arguments), message);
}

TEST_F(Catalogue, RefusesAnUnusableHeader) {
    expectRefused(convert(pumps, ""), "in.csv: No header row");
    expectRefused(convert(pumps, "Category;Name\npump;A\n"), "in.csv, row 1: No column 'Category'");
    expectRefused(convert(pumps, "Category,Name,Category\n"), "in.csv, row 1: Two columns are named 'Category'");
    // In the header an unclosed quote is fatal, whereas in a later row it is a reported problem
    // and the rows before it are still converted.
    expectRefused(convert(pumps, "Category,\"Name\npump,A\n"), "in.csv, row 1: A quote is never closed");
}

TEST_F(Catalogue, RefusesAFaultyConfigurationWithAllItsProblems) {
    const struct {
        std::string record, message;
    } cases[] = {
        {"COLOUR;red;", "Key is not registered"},
        {"UNIT;LENGTHUNIT;HUGE;", "HUGE: Not a valid IfcSIPrefix"},
        {"UNIT;MASSUNIT;-;", "Second UNIT record for 'MASSUNIT'"},
        {"TYPE;pump;IfcPumpType;SUMPPUMP;;", "Second TYPE record for 'pump'"},
        {"TYPE;fan;IfcFanType;", "Expected TYPE;category;class;predefined type;[user-defined type;]"},
        {"TYPE;fan;IfcFanType;BIG;", "Illegal predefined type 'BIG' for ifc class 'IfcFanType'"},
        {"TYPE;any;IfcTypeProduct;NOTDEFINED;", "Error in values"},
        {"VALUE;IfcRoot.Description;Name", "Expected VALUE;target;column;"},
        {"VALUE;IfcRoot.Colour;Name;", "'Colour' is not a attribute name on 'IfcRoot'"},
        {"VALUE;IfcRoot.Description;Text;", "The catalogue has no column 'Text'"},
        {"SCRIPT;IfcRoot.Description;var x = 1; x;", "Expected SCRIPT;target;{script};"},
        {"FILTER;;", "Expected FILTER;{script};"},
    };
    std::string config = pumps + "UNIT;MASSUNIT;KILO;\n";
    // All faulty records share one configuration, so reading must go on after each problem. The
    // records for MASSUNIT and pump are faulty only because earlier lines already define them.
    for (const auto& faulty : cases) config += faulty.record + '\n';
    const Result result = convert(config, onePump);
    expectRefused(result, "Configuration:\n");
    int line = 3;
    for (const auto& faulty : cases) {
        EXPECT_THAT(result.err, HasSubstr(faulty.message + " (line: " + std::to_string(++line) + ")\n"));
    }
}

TEST_F(Catalogue, TakesDeepGroupsAndAHugeCellOnASmallStack) {
    std::string path;
    // Gives 10,000 nested groups. A function that recursed once per level could exhaust the stack
    // that run() allows.
    for (int depth = 0; depth < 10'000; ++depth) path += "g/";
    std::string cell;
    while (cell.size() < 10'000'000) cell += "A line of a long text, \"\"quoted\"\".\n";
    const Result result =
        convert(pumps + "VALUE;Pset_PumpTypeCommon.Reference;X;\n",
                "Category,Name,Group,X\npump,A," + path + ",\"" + cell + "\"\npump,B," + path + ",\n");
    EXPECT_EQ(result.status, 1);
    // The reference is far beyond the limit, yet it is reported and still written in full, as the
    // last check shows.
    EXPECT_THAT(result.err, HasSubstr("an IfcIdentifier holds at most 255"));
    EXPECT_THAT(result.out, HasSubstr("problems: 1)"));
    // Both rows name the same path, so its groups are made once and not twice.
    EXPECT_EQ(countOf("IFCGROUP(", result.ifc), 10'000u);
    // Each line of the cell holds one quoted word whose doubled quotes become single, so equal
    // counts mean that no line was lost.
    EXPECT_EQ(countOf("\"quoted\"", result.ifc), countOf("\n", cell));
}

#ifndef _WIN32
TEST_F(Catalogue, ShowsProgressOnATerminal) {
    // Opens a pseudo-terminal, because progress is shown only there: other tests expect an empty
    // err.txt. O_NOCTTY keeps it from becoming the controlling terminal of the test process.
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_TRUE(terminal >= 0 && grantpt(terminal) == 0 && unlockpt(terminal) == 0);
    // The redirection at the end replaces the one to err.txt, so the program's error stream is the
    // terminal.
    EXPECT_EQ(convert(pumps, onePump, "in.cfg in.csv out.ifc 2>" + std::string(ptsname(terminal))).status, 0);
    std::string shown(100, '\0');
    EXPECT_GT(read(terminal, shown.data(), shown.size()), 0);
    // The carriage return lets the next count overwrite this one on the same line.
    EXPECT_THAT(shown, testing::StartsWith("Rows read: 1\r"));
    close(terminal);
}
#endif

}  // namespace
