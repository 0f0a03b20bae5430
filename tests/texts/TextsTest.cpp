// The texts a player reads come from data/texts.txt by id, or are captions
// the code writes. These tests read the source tree: every text id the code
// names is shipped, once; every shipped text used as a format takes the
// values its callers pass; and what the project writes itself is English,
// the only other bytes being those the game's protocol and data fix.
#include "TextScan.h"

#include "dataset/GameDataSet.h"
#include "foundation/SafeFormat.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;
using textscan::Kind;

namespace {

// The root of the source tree, from a macro the build has to define. The tests read the tree while
// they run, so it must still be there then, and the paths in the tables below are relative to it.
const fs::path kRoot = BRISEL_SOURCE_DIR;

// Binary mode gives the bytes and line breaks as stored, which the byte checks need. A file that
// cannot be opened gives an empty text and no error; for the texts file, the least number of texts
// asked for below catches that.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// ---- the shipped texts file ----

struct TextFile {
    std::map<std::uint32_t, std::string> texts;
    // Messages in the order found, those about a single line starting with "line N: ". The file
    // keeps its rules when this is empty.
    std::vector<std::string> problems;
};

// Reads a texts file the way the data set does, noting every break of the
// file's own rules: "<id>=<text>" lines, each id once, plain printable ASCII.
TextFile ParseTexts(const std::string& content) {
    TextFile file;
    // An empty content passes this check and gives no problems at all, so a test must also look at
    // the number of texts.
    if (!content.empty() && content.back() != '\n')
        file.problems.push_back("the file does not end with a line break");
    std::istringstream in(content);
    std::string line;
    int n = 0;
    // The first '=' ends the id, so "1=a=b" is text 1 with "a=b", and "7=" is an empty text 7.
    static const std::regex entry(R"(^(\d{1,10})=(.*)$)");
    while (std::getline(in, line)) {
        ++n;
        const std::string where = "line " + std::to_string(n) + ": ";
        // Runs before comments are skipped, so those have to be ASCII as well. A tab is allowed
        // but a carriage return is not, so Windows line ends are reported. The break gives one
        // message a line however many bytes are wrong.
        for (const char c : line)
            if (static_cast<unsigned char>(c) >= 0x7F || (c < 0x20 && c != '\t')) {
                file.problems.push_back(where + "a byte that is not printable ASCII");
                break;
            }
        if (line.empty() || line[0] == ';')
            continue;
        std::smatch m;
        if (!std::regex_match(line, m, entry)) {
            file.problems.push_back(where + "not <id>=<text>");
            continue;
        }
        const auto id = static_cast<std::uint32_t>(std::stoull(m[1]));
        if (!file.texts.emplace(id, m[2]).second)
            file.problems.push_back(where + "text " + std::to_string(id) + " is given twice");
    }
    return file;
}

const TextFile& ShippedTexts() {
    // Read and parsed once, at the first use, then shared by the tests.
    static const TextFile file = ParseTexts(ReadAll(kRoot / "data" / "texts.txt"));
    return file;
}

// ---- the source tree ----

struct SourceFile {
    // The path from the root with forward slashes, on Windows too, since it is compared with the
    // tables and with include names.
    std::string rel;
    // The bytes as stored. Include names and string literals have to be read from here, because
    // stripping blanks them.
    std::string raw;
    std::string stripped;
};

// Loads the three trees once and keeps them for all tests. The order is that of the directory
// iterator, which the standard leaves open, so nothing may depend on which file comes first. A
// missing directory makes the iterator throw.
const std::vector<SourceFile>& Sources() {
    static const std::vector<SourceFile> files = [] {
        std::vector<SourceFile> out;
        for (const char* top : {"src", "platform", "tessary"})
            for (const auto& entry : fs::recursive_directory_iterator(kRoot / top)) {
                const auto ext = entry.path().extension();
                // A source file with another ending has to be added here, or its ids, formats and
                // literals go unchecked.
                if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".def"))
                    continue;
                SourceFile f;
                f.rel = fs::relative(entry.path(), kRoot).generic_string();
                f.raw = ReadAll(entry.path());
                f.stripped = textscan::StripCode(f.raw);
                out.push_back(std::move(f));
            }
        return out;
    }();
    return files;
}

// ---- numbers in the text id ranges that are no text ids ----

struct NotAText {
    // Must equal SourceFile::rel in full. The exemption holds for this file alone: the same number
    // elsewhere is still looked up as a text id.
    const char* file;
    std::uint32_t value;
    // For the reader of the table; no test prints it.
    const char* what;
};

// A number in the text id ranges that the code uses for something else, or
// the base a text id is counted from (the counted ids are in kCountedRanges).
const NotAText kNotTexts[] = {
    {"src/battle/Battle.cpp", 100001, "the first battle serial number"},
    {"src/battle/Battle.h", 100001, "the first battle serial number"},
    {"src/battle/BattleAttackServices.cpp", 100000, "a monster id's kind digit"},
    {"src/battle/BattleFighters.cpp", 100000, "weapon kind digits and the serial number range"},
    {"src/battle/BattleFighters.cpp", 100001, "weapon kind digits and the serial number range"},
    {"src/battle/BattleFighters.cpp", 199999, "weapon kind digits and the serial number range"},
    {"src/battle/BattleLineUp.cpp", 100000, "a monster id's kind digit"},
    {"src/battle/BattleMarks.cpp", 100000, "a monster id's kind digit and skill ids"},
    {"src/battle/BattleMarks.cpp", 200020, "a monster id's kind digit and skill ids"},
    {"src/battle/BattleMarks.cpp", 200032, "a monster id's kind digit and skill ids"},
    {"src/battle/BattleRole.cpp", 10004, "the cell marker's 3D object"},
    {"src/battle/BattleRoleFlight.cpp", 100000, "a look's kind digit"},
    {"src/battle/Fighter.cpp", 900012, "a status id"},
    {"src/battle/parse/Parse.cpp", 10031, "card types and skill ids"},
    {"src/battle/parse/Parse.cpp", 10033, "card types and skill ids"},
    {"src/battle/parse/Parse.cpp", 10048, "card types and skill ids"},
    {"src/battle/parse/Parse.cpp", 100001, "card types and skill ids"},
    {"src/battle/parse/Parse.cpp", 100703, "card types and skill ids"},
    {"src/battle/parse/Parse.cpp", 100705, "card types and skill ids"},
    {"src/battle/parse/Parse.cpp", 100706, "card types and skill ids"},
    {"src/battle/parse/ParseJoin.cpp", 100001, "the serial number range"},
    {"src/battle/parse/ParseJoin.cpp", 199999, "the serial number range"},
    {"src/feature/CardManager.h", 10003, "a card type and a time in ms"},
    {"src/feature/CardManager.h", 120000, "a card type and a time in ms"},
    {"src/feature/Item.cpp", 100000, "an item type's kind digit"},
    {"src/feature/Phantling.cpp", 100000, "a Phantling type's series digit"},
    {"src/feature/Phantling.h", 100000, "the level limit's digit"},
    {"src/feature/PhantlingAppoint.cpp", 100000, "the level limit's digit"},
    {"src/feature/PhantlingRefine.cpp", 10990, "the universal Phantling family"},
    {"src/handling/HandleAttribUpdate.cpp", 10004, "a card type"},
    {"src/handling/HandleClock.cpp", 10058, "card types"},
    {"src/handling/HandleClock.cpp", 10059, "card types"},
    {"src/handling/HandleItemInfo.cpp", 10023, "card types"},
    {"src/handling/HandleItemInfo.cpp", 10024, "card types"},
    {"src/handling/HandleMapItem.cpp", 100000, "an item type's kind digit"},
    {"src/handling/HandleNpcInfo.cpp", 100000, "the largest boss scale"},
    {"src/handling/HandlePhantling.cpp", 100000, "a Phantling type's series digit"},
    {"src/role/HeroCommand.cpp", 10999, "a time in ms"},
    {"src/role/HeroPower.cpp", 100000, "an item type's kind digit"},
    {"src/role/HeroProcess.cpp", 900000, "a time in ms"},
    {"src/role/MagicSet.cpp", 100000, "an item type's kind digit"},
    {"src/role/RoleInfo.cpp", 100001, "the range of NPC ids"},
    {"src/role/RoleInfo.cpp", 199999, "the range of NPC ids"},
    {"src/shell/MainCmdPhantlingRows.cpp", 201200, "a Phantling type"},
    {"src/ui/base/ItemTipBuilder.cpp", 100000, "an item type's kind digit"},
    {"src/ui/base/StatusIcon.cpp", 10022, "a card type"},
    {"src/ui/battle/BattleUIShared.h", 10021, "a card type and skill ids"},
    {"src/ui/battle/BattleUIShared.h", 200032, "a card type and skill ids"},
    {"src/ui/battle/BattleUIShared.h", 200070, "a card type and skill ids"},
    {"src/ui/battle/DlgPhantlingLineup.cpp", 900130, "a talent id"},
    {"src/ui/items/DlgDepot2.h", 11101, "an NPC id"},
    {"src/ui/items/DlgEquipImprove.cpp", 10706, "an NPC id"},
    {"src/ui/items/DlgEquipUpgrade.cpp", 10705, "an NPC id"},
    {"src/ui/items/DlgEquipment.cpp", 249999, "the base of texts 250000-250004"},
    {"src/ui/items/DlgGatherBag.h", 201200, "a Phantling type"},
    {"src/ui/items/DlgHerbFurnace.cpp", 201200, "a Phantling type"},
    {"src/ui/items/DlgItemModify.cpp", 100000, "the first item type"},
    {"src/ui/items/DlgQiAlchemy.cpp", 100000, "an item type's kind digit"},
    {"src/ui/items/DlgWeaponCompose.cpp", 100000, "an item type's kind digit"},
    {"src/ui/login/RoleCreateScreen.cpp", 100600, "looks of heads and Phantlings"},
    {"src/ui/login/RoleCreateScreen.cpp", 101000, "looks of heads and Phantlings"},
    {"src/ui/login/RoleCreateScreen.cpp", 120000, "looks of heads and Phantlings"},
    {"src/ui/login/RoleCreateScreen.cpp", 130000, "looks of heads and Phantlings"},
    {"src/ui/login/RoleCreateScreen.cpp", 140000, "looks of heads and Phantlings"},
    {"src/ui/login/RoleCreateScreen.cpp", 200110, "looks of heads and Phantlings"},
    {"src/ui/login/RoleCreateScreen.cpp", 200200, "looks of heads and Phantlings"},
    {"src/ui/login/RoleCreateScreen.cpp", 211200, "looks of heads and Phantlings"},
    {"src/ui/phantling/DlgCageLarge.h", 10060, "card types"},
    {"src/ui/phantling/DlgCageLarge.h", 10061, "card types"},
    {"src/ui/phantling/DlgPetFusion.cpp", 10990, "the universal Phantling family"},
    {"src/ui/phantling/DlgPetSelect.cpp", 100000, "a Phantling type's kind digit"},
    {"src/ui/quest/DlgSpeciesHold.cpp", 100000, "a species family's span"},
    {"src/ui/trade/DlgBoothTextInput.h", 100000, "money per hour"},
    {"src/ui/trade/DlgCoatExchange.cpp", 200000, "the range of coat types"},
    {"src/ui/trade/DlgCoatExchange.cpp", 201999, "the range of coat types"},
    {"src/world/RoleDataTrainingLines.cpp", 100000, "a species family's span"},
    {"src/world/RoleTableLines.cpp", 100000, "an appraisal weight's bound"},
    {"src/world/RoleTableLines.h", 100000, "a world distance's and a speed's bound"},
    {"src/battle/parse/Parse.cpp", 251204, "the base of texts 251205-251212"},
    {"src/feature/Item.cpp", 200900, "the base of texts 200901-200912"},
    {"src/ui/base/ItemTipBuilder.cpp", 200260, "the base of texts 200261-200269"},
    {"src/ui/main/DlgBattlePowerTip.h", 201409, "the base of texts 201410-201429"},
    {"src/ui/main/DlgBattlePowerTip.h", 201529, "the base of texts 201530-201549"},
    {"src/ui/main/DlgEquipView.cpp", 249999, "the base of texts 250000-250004"},
    {"src/ui/phantling/DlgAnagenesisExchange.cpp", 200236, "the base of texts 200237-200239"},
    {"src/ui/phantling/DlgAnagenesisResult.cpp", 200280, "the base of texts 200281-200289"},
    {"src/ui/phantling/DlgPhantlingPoints.cpp", 160579, "the base of texts 160580-160586"},
    {"src/ui/phantling/DlgPhantlingPowerTips.cpp", 201459, "the base of texts 201460-201469"},
    {"src/ui/social/DlgCorpsBase.cpp", 201070, "the base of texts 201071-201080"},
    {"src/ui/social/DlgCorpsDiplomacy.cpp", 201070, "the base of texts 201071-201080"},
};

// Text ids the code counts from a base (base + kind, base + index) rather
// than naming them; each range is what the counting can reach.
struct CountedRange {
    // Both ends are included, so a single id is written with first equal to last, as 80001 is.
    std::uint32_t first;
    std::uint32_t last;
    const char* where;
};

// The scan sees at most the base of such a sum, not the ids it leads to, so these are listed by
// hand. A base that is itself in the id ranges but no text stands in kNotTexts: 251204 there
// belongs to 251205-251212 here, and the two entries must change together.
const CountedRange kCountedRanges[] = {
    {150100, 150105, "battle texts by key 1000-1005"},
    {150106, 150113, "battle texts by key 1100-1107"},
    {251205, 251212, "battle result texts"},
    {200901, 200912, "gem effects"},
    {251014, 251019, "team notices"},
    {160423, 160434, "experience ball talk"},
    {160026, 160033, "item uses"},
    {200251, 200259, "schools"},
    {200261, 200269, "professions"},
    {250301, 250303, "crystal names"},
    {160336, 160341, "wear lines"},
    {200578, 200582, "weapon grades"},
    {201530, 201549, "combat power tip titles"},
    {201410, 201429, "combat power tip bodies"},
    {201550, 201559, "Phantling power tip titles"},
    {201460, 201469, "Phantling power tip bodies"},
    {200471, 200473, "rose ranking headers"},
    {200001, 200003, "totem list headers"},
    {200004, 200008, "totem entry headers"},
    {200041, 200047, "totem information"},
    {201071, 201080, "legion levels"},
    {200360, 200365, "family standings and grades"},
    {200366, 200370, "family grade tips"},
    {200371, 200375, "family standing tips"},
    {200710, 200714, "noble ranks"},
    {200072, 200075, "member contributions"},
    {180060, 180074, "ranking titles"},
    {201275, 201277, "missing crystals"},
    {201280, 201282, "crystal costs"},
    {201265, 201267, "required crystals"},
    {205138, 205139, "fixed skill top titles"},
    {205134, 205135, "fixed skill descriptions"},
    {205129, 205130, "fixed skill titles"},
    {205141, 205142, "fixed skill places"},
    {201580, 201582, "advisor rule A"},
    {201600, 201603, "advisor rule B"},
    {200270, 200277, "star grades"},
    {200281, 200289, "transformation results"},
    {250000, 250004, "elements"},
    {200569, 200572, "ore grades"},
    {190021, 190023, "furnace costs"},
    {250982, 250986, "auction bid labels"},
    {160008, 160017, "professions in item tips"},
    {201185, 201193, "hero properties"},
    {10300, 10305, "hot key categories"},
    {160305, 160308, "Phantling kinds"},
    {160000, 160004, "qualities"},
    {160470, 160479, "item positions"},
    {160580, 160586, "Phantling point values"},
    {160601, 160607, "Phantling initial values"},
    {160640, 160646, "Phantling battle values"},
    {251284, 251286, "capture card values"},
    {251100, 251108, "value panel labels"},
    {200237, 200239, "crystal kinds"},
};

// Text ids the code names outside the ranges the scan reads.
const CountedRange kOutsideTheRanges[] = {
    {50000, 50001, "the game font's faces"},
    {80001, 80001, "the guide's hint card"},
    {300000, 300000, "the name of a map item the role data does not know"},
};

std::string Missing(const std::vector<std::string>& found) {
    std::string text;
    for (const auto& f : found)
        text += f + "\n";
    return text;
}

} // namespace

// ---- the file ----

TEST(ShippedTexts, FileFollowsItsRulesAndLoads) {
    EXPECT_TRUE(ShippedTexts().problems.empty()) << Missing(ShippedTexts().problems);
    // Without this a file that could not be read would pass, since an empty content breaks no
    // rule.
    EXPECT_GT(ShippedTexts().texts.size(), 2000u);

    // The data set is emptied before the load and again after the comparison, so that the
    // comparison sees this file's texts and later tests do not find them left over.
    GameDataSetQuery()->Clear();
    ASSERT_TRUE(GameDataSetQuery()->LoadStrFile((kRoot / "data" / "texts.txt").string()));
    // Holds the data set's reader and ParseTexts together by one text they must read alike. at()
    // throws if that text is gone, so the id has to be one that is shipped.
    EXPECT_STREQ(GameDataSetQuery()->GetStr(150005), ShippedTexts().texts.at(150005).c_str());
    GameDataSetQuery()->Clear();

    // The rules catch what they are for.
    struct Case {
        const char* content;
        // The message expected among the problems, or null when there must be none.
        const char* problem;
    } cases[] = {
        {"1=a\n1=b\n", "line 2: text 1 is given twice"},
        {"1=a\n", nullptr},
        {"; comment\n\n7=\n", nullptr},
        {"1=a", "the file does not end with a line break"},
        {"1=\xb7\xa8\n", "line 1: a byte that is not printable ASCII"},
        {"x=a\n", "line 1: not <id>=<text>"},
    };
    // A faulty case has to give the expected message but may give others beside it.
    for (const Case& c : cases) {
        const TextFile f = ParseTexts(c.content);
        if (c.problem == nullptr)
            EXPECT_TRUE(f.problems.empty()) << c.content;
        else
            EXPECT_NE(std::find(f.problems.begin(), f.problems.end(), c.problem), f.problems.end())
                << c.content << " gave " << Missing(f.problems);
    }
}

// ---- every id ----

TEST(ShippedTexts, FindsTheTextIdsCodeNames) {
    // Each number that must not be found stands for a rule: 150006 and 150010 are in comments,
    // 150007 is in a string, 1000 and 2000000 are outside the ranges, 0x150008 is hexadecimal and
    // 1.150009 is a fraction. That leaves 150004 and 150005u, the second with its suffix dropped.
    const std::string code = "constexpr std::uint32_t TEXT_A = 150004; // text 150006\n"
                             "Show(\"150007\", 150005u, 1000, 0x150008, 1.150009);\n"
                             "/* 150010 */ int n = 2000000; char c = '1';\n";
    const auto uses = textscan::FindIdLiterals(textscan::StripCode(code));
    ASSERT_EQ(uses.size(), 2u);
    EXPECT_EQ(uses[0].id, 150004u);
    EXPECT_EQ(uses[0].line, 1);
    EXPECT_EQ(uses[1].id, 150005u);
    EXPECT_EQ(uses[1].line, 2);
}

// Goes from the code to the file: ids written as literals come from the scan, counted ones from
// the two range tables, and both are looked up in the shipped texts. A shipped text that the code
// does not name is not reported.
TEST(ShippedTexts, EveryTextIdTheCodeNamesIsShipped) {
    std::set<std::pair<std::string, std::uint32_t>> notTexts;
    for (const NotAText& n : kNotTexts)
        notTexts.emplace(n.file, n.value);
    std::set<std::pair<std::string, std::uint32_t>> usedExclusions;
    std::vector<std::string> missing;
    for (const SourceFile& f : Sources()) {
        if (f.rel.rfind("platform/", 0) == 0)
            continue; // the stand-ins name no game texts
        for (const auto& use : textscan::FindIdLiterals(f.stripped)) {
            // The exemption is tried before the lookup, so a listed number is passed over even if
            // a text with that id is shipped.
            if (notTexts.count({f.rel, use.id}) != 0) {
                usedExclusions.emplace(f.rel, use.id);
                continue;
            }
            // Gathers the misses instead of failing at the first, so one run lists them all.
            if (ShippedTexts().texts.count(use.id) == 0)
                missing.push_back(f.rel + ":" + std::to_string(use.line) + ": text " +
                                  std::to_string(use.id));
        }
    }
    // The two tables are arrays of different length, so they are copied into vectors for one loop
    // to walk. Each id of a range is looked up by itself: 150100-150105 asks for six texts.
    for (const auto& ranges :
         {std::vector<CountedRange>(std::begin(kCountedRanges), std::end(kCountedRanges)),
          std::vector<CountedRange>(std::begin(kOutsideTheRanges), std::end(kOutsideTheRanges))})
        for (const CountedRange& r : ranges)
            for (std::uint32_t id = r.first; id <= r.last; ++id)
                if (ShippedTexts().texts.count(id) == 0)
                    missing.push_back(std::string(r.where) + ": text " + std::to_string(id));
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing:\n" << Missing(missing);

    // The list of numbers that are no texts holds only what the code has.
    for (const NotAText& n : kNotTexts)
        EXPECT_EQ(usedExclusions.count({n.file, n.value}), 1u)
            << n.file << " no longer has " << n.value;
}

// ---- formats ----

namespace {

// The calls that use a shipped text as a format, by text id: each file sees
// the built-in formatters, its own and those of the headers it includes.
const std::map<std::uint32_t, std::vector<textscan::FormatCall>>& FormatCallsById() {
    // Goes over the sources twice, first for the formatters and constants of each file, then for
    // the calls. One round would not do, because a file may include a header that comes later in
    // Sources() and because a shared constant needs its values from the whole tree.
    static const auto byId = [] {
        std::map<std::string, std::vector<textscan::Formatter>> ownFormatters;
        // The values a name has across the tree, as a set, so that equal definitions in several
        // files count as one.
        std::map<std::string, std::set<std::uint32_t>> valuesOf;
        std::map<std::string, std::map<std::string, std::uint32_t>> constantsOf;
        for (const SourceFile& f : Sources()) {
            ownFormatters[f.rel] = textscan::FindFormatters(f.stripped);
            constantsOf[f.rel] = textscan::FindConstants(f.stripped);
            for (const auto& [name, value] : constantsOf[f.rel])
                valuesOf[name].insert(value);
        }
        // A constant named once in the tree (or with one value everywhere)
        // is known to every file; a file's own definitions come first.
        std::map<std::string, std::uint32_t> shared;
        // A name with two values is left out, since nothing tells which one a third file means. If
        // A is 150004 in one file and 150005 in another, each of the two still has its own through
        // constantsOf.
        for (const auto& [name, values] : valuesOf)
            if (values.size() == 1)
                shared.emplace(name, *values.begin());
        std::map<std::uint32_t, std::vector<textscan::FormatCall>> out;
        for (const SourceFile& f : Sources()) {
            std::vector<textscan::Formatter> formatters = textscan::BuiltInFormatters();
            const auto add = [&formatters](const std::vector<textscan::Formatter>& more) {
                formatters.insert(formatters.end(), more.begin(), more.end());
            };
            add(ownFormatters[f.rel]);
            for (std::size_t p = f.raw.find("#include \""); p != std::string::npos;
                 p = f.raw.find("#include \"", p + 1)) {
                // 10 is the length of #include with its space and opening quote.
                const std::size_t b = p + 10;
                const std::size_t e = f.raw.find('"', b);
                if (e == std::string::npos)
                    break;
                // An include name is tried under both roots: "ui/base/X.h" becomes
                // "src/ui/base/X.h" and must equal a rel. Names that match no scanned file add
                // nothing, and headers included by a header are not followed.
                for (const std::string& top : {std::string("src/"), std::string("platform/")})
                    if (const auto h = ownFormatters.find(top + f.raw.substr(b, e - b));
                        h != ownFormatters.end())
                        add(h->second);
            }
            for (auto& call :
                 textscan::FindFormatCalls(f.stripped, formatters, constantsOf[f.rel], shared)) {
                // Has to be set before the copies are made below, since CheckFormat prints it.
                call.file = f.rel;
                // A call that may use one of several texts is filed under each, so each of those
                // texts is checked against its values.
                for (const std::uint32_t id : call.ids)
                    out[id].push_back(call);
            }
        }
        return out;
    }();
    return byId;
}

// Gives a sample value of the kind. Unknown would fall to the integer, but the kinds that reach
// this come from ConversionsOf or are written out in a test, and neither holds Unknown.
safefmt::Arg ArgOf(Kind kind) {
    switch (kind) {
    case Kind::Floating:
        return safefmt::MakeArg(1.5);
    case Kind::Text:
        return safefmt::MakeArg("x");
    default:
        return safefmt::MakeArg(7);
    }
}

// What the checked formatter makes of a format given values of these kinds.
int FormatWith(const std::string& format, const std::vector<Kind>& kinds) {
    std::vector<safefmt::Arg> args;
    for (const Kind k : kinds)
        args.push_back(ArgOf(k));
    // One spare element beyond the values, so that data() points at an element even when the
    // format takes none. The count passed below leaves it out.
    args.push_back(safefmt::Arg{});
    char buffer[1024];
    // The tests look at the sign of the result, negative for a format that is refused; the text
    // written to the buffer is not used.
    return SafeFormatArgs(buffer, sizeof buffer, format.c_str(), args.data(), kinds.size());
}

} // namespace

TEST(ShippedFormats, TheScanReadsFormattersCallsAndValues) {
    // Calls that must not be reported stand beside those that must: SafeFormat with "%d" has a
    // literal format, and the calls inside Line and Twice pass on a parameter whose name is no
    // constant. Four calls that name a text id are left.
    const std::string code = R"(
constexpr std::uint32_t TEXT_HELLO = 150004;
template <class... A> std::string Line(int channel, std::uint32_t idText, const A&... args) {
    char sz[64];
    SafeFormat(sz, Str(idText), args...);
    return sz;
}
template <class... A> std::string Twice(std::uint32_t id, const A&... args) { return Line(0, id, args...); }
void F(const CItem& item, int nCount) {
    Line(1, TEXT_HELLO, item.m_szName, nCount * 2, 0.5);
    Twice(bUp ? 150005 : 150006, strName.c_str());
    SafeFormat(sz, "%d", nCount);
    SafeFormatN(sz, sizeof sz, GetStr(150007), p->GetName());
    ui::Twice<256>(150008, nCount);
}
)";
    const std::string s = textscan::StripCode(code);
    const auto formatters = textscan::FindFormatters(s);
    // Line qualifies through SafeFormat in its body and Twice through its call of Line. In Line
    // another parameter comes before the id, so its format index is 1, not 0.
    ASSERT_EQ(formatters.size(), 2u);
    EXPECT_EQ(formatters[0].name, "Line");
    EXPECT_EQ(formatters[0].formatIndex, 1u);
    EXPECT_EQ(formatters[1].name, "Twice");
    EXPECT_EQ(formatters[1].formatIndex, 0u);

    // The calls come back in the order of this list: Line, Twice, then the built-ins. The indexes
    // below rest on that, so the SafeFormatN call is calls[3] although it stands before the
    // ui::Twice call in the code.
    auto all = formatters;
    all.insert(all.end(), textscan::BuiltInFormatters().begin(),
               textscan::BuiltInFormatters().end());
    const auto calls = textscan::FindFormatCalls(s, all, textscan::FindConstants(s));
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].ids, (std::set<std::uint32_t>{150004}));
    // The sz prefix behind m_ makes a text, nCount * 2 is integer arithmetic, and the decimal
    // point makes a real number.
    EXPECT_EQ(calls[0].args, (std::vector<Kind>{Kind::Text, Kind::Integer, Kind::Floating}));
    EXPECT_EQ(calls[1].ids, (std::set<std::uint32_t>{150005, 150006}));
    EXPECT_EQ(calls[1].args, (std::vector<Kind>{Kind::Text}));
    // A buffer size given by hand, through a namespace.
    EXPECT_EQ(calls[2].ids, (std::set<std::uint32_t>{150008}));
    EXPECT_EQ(calls[2].args, (std::vector<Kind>{Kind::Integer}));
    EXPECT_EQ(calls[3].ids, (std::set<std::uint32_t>{150007}));
    EXPECT_EQ(calls[3].args, (std::vector<Kind>{Kind::Text}));

    // Unknown is the right answer where the words of an expression do not settle its kind.
    // CheckFormat skips such values, while a wrong guess would report a mismatch that is not
    // there.
    struct Case {
        const char* expression;
        Kind kind;
    } cases[] = {
        {"nLevel", Kind::Integer},
        {"p->m_dwCount", Kind::Integer},
        {"info.nPlace + 1", Kind::Unknown},
        {"30 - use.nExp", Kind::Integer},
        {"left / 3600", Kind::Integer},
        {"card.dwScore * 0.01", Kind::Floating},
        {"fPercent", Kind::Floating},
        {"static_cast<double>(x)", Kind::Floating},
        {"szName", Kind::Text},
        {"m_strName.c_str()", Kind::Text},
        {"pszText", Kind::Text},
        {"pItem->GetName()", Kind::Text},
        {"static_cast<int>(v)", Kind::Integer},
        {"value", Kind::Unknown},
        {"Str(150004)", Kind::Unknown},
        {"StatusText(pItem->m_ucStatus)", Kind::Unknown},
        {"p->nCount / 2", Kind::Integer},
    };
    for (const Case& c : cases)
        EXPECT_EQ(textscan::KindOfExpression(c.expression), c.kind) << c.expression;
}

// ConversionsOf and the checked formatter read the printf syntax separately, and this test holds
// them together: what the scan accepts the formatter must accept with those kinds, and what it
// refuses must be refused. A conversion added to one has to be added to the other.
TEST(ShippedFormats, TheCheckAgreesWithTheCheckedFormatter) {
    const char* const formats[] = {
        "plain", "%d and %s", "%5.2f%%", "%-20s%s", "%I64d", "%I64u of %lld",
        "%*d",   "%.*s",      "%c",      "%x",      "100%",  "%n",
        "%p",    "%1$s",      "%ls",     "%",       "%q",    "%02d:%02d",
    };
    for (const char* format : formats) {
        const auto kinds = textscan::ConversionsOf(format);
        // A refused format is tried with two values, more than any such format in the list asks
        // for, so the refusal does not come from a lack of values.
        if (kinds)
            EXPECT_GE(FormatWith(format, *kinds), 0) << format;
        else
            EXPECT_LT(FormatWith(format, {Kind::Integer, Kind::Integer}), 0) << format;
    }

    // "%d/%d" with calls of two and three values fits, as the fewest is two. "%s" with a single
    // call of two values does not, as the fewest there is two and the format takes one. "50%" is
    // refused before its calls are looked at.
    struct Case {
        const char* format;
        std::vector<std::vector<Kind>> calls;
        bool fits;
    } cases[] = {
        {"%s gave %d", {{Kind::Text, Kind::Integer}}, true},
        {"%s gave %d", {{Kind::Text, Kind::Unknown}}, true},
        {"%s gave %d", {{Kind::Integer, Kind::Integer}}, false},
        {"%s gave %d", {{Kind::Text}}, false},
        {"%s", {{Kind::Text, Kind::Integer}}, false},
        {"%d/%d",
         {{Kind::Integer, Kind::Integer}, {Kind::Integer, Kind::Integer, Kind::Integer}},
         true},
        {"%.2f%%", {{Kind::Integer}}, false},
        {"50%", {{}}, false},
    };
    for (const Case& c : cases) {
        std::vector<textscan::FormatCall> calls;
        for (const auto& args : c.calls) {
            // File and line keep their defaults, since they appear in messages alone.
            textscan::FormatCall call;
            call.args = args;
            calls.push_back(call);
        }
        EXPECT_EQ(textscan::CheckFormat(c.format, calls).empty(), c.fits) << c.format;
    }
}

TEST(ShippedFormats, EveryFormatTakesTheValuesItsCallersPass) {
    std::vector<std::string> wrong;
    std::size_t checked = 0;
    // Starts from the calls, so a shipped text that no found call uses as a format is not checked
    // here.
    for (const auto& [id, calls] : FormatCallsById()) {
        const auto text = ShippedTexts().texts.find(id);
        if (text == ShippedTexts().texts.end())
            continue; // the missing-text test names it
        ++checked;
        // CheckFormat returns a message when ConversionsOf gives nothing, so the else branch may
        // dereference kinds. There the real formatter is tried too, with sample values of the
        // kinds the format itself asks for.
        if (const std::string why = textscan::CheckFormat(text->second, calls); !why.empty())
            wrong.push_back("text " + std::to_string(id) + " \"" + text->second + "\" " + why);
        else if (const auto kinds = textscan::ConversionsOf(text->second);
                 FormatWith(text->second, *kinds) < 0)
            wrong.push_back("text " + std::to_string(id) + " is refused by the checked formatter");
    }
    // Guards against a scan that no longer finds the calls: with none found, wrong would be empty
    // and the test would pass.
    EXPECT_GT(checked, 500u);
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " formats do not fit:\n" << Missing(wrong);
}

// ---- one language ----

namespace {

// Literal bytes of the game's code page that the code keeps because the
// protocol, the data set or the game's own lines fix them; every other
// string the program writes is English. An empty start allows every such
// literal of the file.
struct FixedBytes {
    const char* file;
    // Compared with the start of ByteLiteral::spelling, so an escape is given as the source spells
    // it, with its backslash, and not as the byte it stands for.
    const char* begins; // the literal as spelt, from its opening quote
    const char* why;
};

const FixedBytes kFixedBytes[] = {
    {"src/handling/HandleLogin.cpp", "", "the account server's refusal words, matched as sent"},
    {"src/role/HeroTalk.cpp", "", "the data set's language name, compared"},
    {"src/ui/chat/DlgChatInput.cpp", "", "the data set's language name, compared"},
    {"src/ui/phantling/DlgPhantlingRename.cpp", "", "the data set's language name, compared"},
    {"src/feature/ChatMsgList.cpp", "", "the word 'password' as players type it, matched"},
    {"src/ui/chat/DlgChatFilter.h", "", "the chat record's file name"},
    {"src/ui/chat/DlgChatFilter.cpp", "", "the data set's language name, compared"},
    {"src/foundation/BaseFunc.h", "", "the star marks of the debug log's assertion lines"},
    {"src/world/GamePlayerSet.cpp", "", "a debug log line, as the game writes it"},
    {"src/battle/BattleFrame.cpp", "", "a debug log line, as the game writes it"},
    {"src/battle/parse/ParseEntrySteps.cpp", "", "a debug log line, as the game writes it"},
    {"src/ui/trade/DlgEmoneyShop.cpp", "", "the shop's error line, full-width comma as given"},
    {"src/feature/Shop.cpp", "", "the shop's error line, full-width comma as given"},
    {"src/ui/chat/ChatSlashCommands.cpp", "",
     "the developers' slash commands' lines and test name"},
    {"src/ui/chat/TalkText.cpp", "", "the full-width brackets around an NPC link"},
    {"src/role/PlayerShow.cpp", "", "the full-width colon after a player's origin"},
    {"src/ui/phantling/DlgPetSelect.cpp", "", "the star sign after a star count"},
};

} // namespace

TEST(OneLanguage, FindsBytesOfAnotherCodePageInLiterals) {
    const std::string code = "Set(\"\\xb7\\xa8\\xca\\xf5\"); // \xe6\xb3\x95\n"
                             "Set(\"plain\", \"\\\\xb7\", \"\\x41\\n\");\n"
                             "Set(\"\\267\\250\"); /* \"\\xb7\" */\n"
                             "Set(\"\xe6\xb3\x95\"); char c = '\\xb7';\n";
    const auto found = textscan::FindNonAsciiLiterals(code);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].line, 1);
    // The spelling keeps the quotes and the escapes as written in the source.
    EXPECT_EQ(found[0].spelling, "\"\\xb7\\xa8\\xca\\xf5\"");
    EXPECT_EQ(found[1].line, 3);
    EXPECT_EQ(found[2].line, 4);
}

TEST(OneLanguage, ShippedDataIsPlainAscii) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(kRoot / "data")) {
        const auto ext = entry.path().extension().string();
        if (!entry.is_regular_file() ||
            (ext != ".ini" && ext != ".txt" && ext != ".in" && ext != ".ani"))
            continue;
        const std::string text = ReadAll(entry.path());
        // Looks just for bytes of 0x80 and up, so control characters pass here, unlike in
        // ParseTexts. The first such byte reports the file and its line, and the rest of that file
        // is left.
        for (std::size_t i = 0; i < text.size(); ++i)
            if (static_cast<unsigned char>(text[i]) >= 0x80) {
                found.push_back(
                    fs::relative(entry.path(), kRoot).generic_string() + ":" +
                    std::to_string(
                        std::count(text.begin(), text.begin() + static_cast<long>(i), '\n') + 1));
                break;
            }
    }
    EXPECT_TRUE(found.empty()) << "a second language in:\n" << Missing(found);
}

TEST(OneLanguage, CodeWritesOnlyEnglishBesideTheFixedBytes) {
    // Holds the addresses of table entries, which stay valid because kFixedBytes lives for the
    // whole run.
    std::set<const FixedBytes*> used;
    std::vector<std::string> found;
    const auto scan = [&](const std::string& rel, const std::string& raw) {
        // Needs the raw text, since StripCode would have blanked the very bytes looked for.
        for (const auto& lit : textscan::FindNonAsciiLiterals(raw)) {
            const FixedBytes* allowed = nullptr;
            // When several entries fit one literal, the last of them is marked as used, so
            // overlapping entries for a file can leave the earlier one unmarked and fail the check
            // below.
            for (const FixedBytes& f : kFixedBytes)
                if (rel == f.file && lit.spelling.rfind(f.begins, 0) == 0)
                    allowed = &f;
            if (allowed)
                used.insert(allowed);
            else
                found.push_back(rel + ":" + std::to_string(lit.line) + ": " + lit.spelling);
        }
    };
    // Takes in platform/ as well, which the test of the text ids skips.
    for (const SourceFile& f : Sources())
        scan(f.rel, f.raw);
    // The demo server's words reach the window too.
    for (const auto& entry : fs::recursive_directory_iterator(kRoot / "tests" / "peer"))
        if (entry.is_regular_file())
            scan(fs::relative(entry.path(), kRoot).generic_string(), ReadAll(entry.path()));
    EXPECT_TRUE(found.empty()) << "strings in a second language:\n" << Missing(found);
    // A listed file that lost its bytes or was renamed fails here. Its entry has to go or follow
    // the new name, so that the table grants no more than the code needs.
    for (const FixedBytes& f : kFixedBytes)
        EXPECT_EQ(used.count(&f), 1u) << f.file << " no longer holds the bytes listed for it";
}
