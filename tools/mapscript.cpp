// Build-time tool: assembles the map scripts of content/maps/ from their text into the word
// format the interpreter reads, writes each as NAME.bin and one generated source that
// compiles them in under their names ("START_00").
//
// A line holds one command: a mnemonic and its operands (numbers or the names below), or a
// label "name:", or a string "string text". "#" starts a comment.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Op {
    std::int32_t code;
    int operands;  // -1: a condition (target label, then items)
};

const std::map<std::string, Op> kOps = {
    {"if", {1, -1}},          {"while", {3, -1}},  {"endwhile", {4, 1}},    {"break", {5, 1}},
    {"msg", {6, 1}},          {"dialog", {7, 0}},  {"wait", {8, 1}},        {"rail", {15, 4}},
    {"stop", {16, 5}},        {"train", {17, 8}},  {"station", {18, 6}},    {"terrain", {19, 4}},
    {"rndlandmark", {20, 2}}, {"ofs", {21, 2}},    {"data", {22, 3}},       {"citydev", {23, 2}},
    {"hiddenparam", {24, 3}}, {"hidden", {25, 6}}, {"rndhidden", {26, 11}}, {"stopnd", {27, 5}},
    {"discovery", {28, 2}},
};

// Names for the operands that are kinds rather than numbers.
const std::map<std::string, std::int32_t> kNames = {
    {"STOP_BASE", 0},
    {"STOP_NORMAL", 1},
    {"STOP_HALF", 2},
    {"STOP_SP", 3},
    {"STATION_SML", 0},
    {"STATION_BIG", 1},
    {"STATION_CARGO", 2},
    {"STATION_START", 3},
    {"STATION_GOAL", 4},
    {"TRAIN_VELMO", 0},
    {"TRAIN_PASSENGER", 1},
    {"TRAIN_SPECIAL", 2},
    {"TRAIN_CARGO", 3},
    {"HIDDEN_NONE", 0},
    {"HIDDEN_EVENT", 1},
    {"HIDDEN_ALWAYS", 2},
    {"AREA_NONE", 0},
    {"AREA1", 1},
    {"AREA2", 2},
    {"OBJ_ENV0", 0},
    {"OBJ_START", 1},
    {"OBJ_GOAL", 2},
    {"OBJ_STAITION", 3},
    {"OBJ_HOUSE_0", 4},
    {"OBJ_HOUSE_1", 5},
    {"OBJ_HOUSE_2", 6},
    {"OBJ_FACILITY_0", 7},
    {"OBJ_FACILITY_1", 8},
    {"OBJ_FACILITY_2", 9},
    {"OBJ_APARTMENT_0", 10},
    {"OBJ_APARTMENT_1", 11},
    {"OBJ_APARTMENT_2", 12},
    {"OBJ_FACILITY", 13},
    {"OBJ_FIELD", 14},
    {"OBJ_WOOD_S", 15},
    {"OBJ_WOOD_L", 16},
    {"OBJ_PARK", 18},
    {"OBJ_SCHOOL", 21},
    {"OBJ_SUPER", 24},
};

// Condition items: a comparison or joiner alone, an operand with its value.
const std::map<std::string, std::int32_t> kItems = {
    {"==", 0}, {"!=", 1}, {">", 2}, {"<", 3}, {">=", 4}, {"<=", 5}, {"or", 6}, {"and", 7},
};

struct Fixup {
    std::size_t word;
    std::string label;
    int line;
};

class Assembler {
  public:
    explicit Assembler(std::string file) : m_File(std::move(file)) {}

    bool Line(const std::string& raw, int line) {
        std::string text = raw.substr(0, raw.find('#'));
        std::istringstream in(text);
        std::string head;
        if (!(in >> head)) return true;
        if (head == "string") {
            std::string rest;
            std::getline(in, rest);
            const std::size_t b = rest.find_first_not_of(' ');
            m_Strings.push_back(b == std::string::npos ? std::string() : rest.substr(b));
            return true;
        }
        if (head.back() == ':') {
            const std::string label = head.substr(0, head.size() - 1);
            if (!m_Labels.emplace(label, static_cast<std::int32_t>(m_Words.size())).second)
                return Fail(line, "label " + label + " defined twice");
            return true;
        }
        const auto op = kOps.find(head);
        if (op == kOps.end()) return Fail(line, "unknown command " + head);
        std::vector<std::string> args;
        for (std::string a; in >> a;)
            args.push_back(a);
        const std::size_t start = m_Words.size();
        m_Words.push_back(op->second.code);
        ++m_CmdNum;
        if (op->second.operands == -1) return Condition(args, start, line);
        if (static_cast<int>(args.size()) != op->second.operands)
            return Fail(line, head + " takes " + std::to_string(op->second.operands) + " operands");
        for (std::size_t i = 0; i < args.size(); ++i) {
            // Jumps take a label.
            if ((head == "endwhile" || head == "break") && i == 0) {
                m_Fixups.push_back({m_Words.size(), args[i], line});
                m_Words.push_back(0);
                continue;
            }
            std::int32_t v = 0;
            if (!Value(args[i], v)) return Fail(line, "bad operand " + args[i]);
            m_Words.push_back(v);
        }
        return true;
    }

    bool Finish(std::vector<std::uint8_t>& out) {
        for (const Fixup& f : m_Fixups) {
            const auto it = m_Labels.find(f.label);
            if (it == m_Labels.end()) return Fail(f.line, "unknown label " + f.label);
            m_Words[f.word] = it->second;
        }
        const auto put = [&out](std::int32_t w) {
            const auto u = static_cast<std::uint32_t>(w);
            for (int i = 0; i < 4; ++i)
                out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
        };
        const auto bytes = static_cast<std::int32_t>(4 * m_Words.size());
        put(1);
        put(m_CmdNum);
        put(bytes);
        put(16 + bytes);
        for (std::int32_t w : m_Words)
            put(w);
        for (const std::string& s : m_Strings) {
            out.insert(out.end(), s.begin(), s.end());
            out.push_back(0);
        }
        return true;
    }

  private:
    bool Fail(int line, const std::string& why) const {
        std::cerr << m_File << ":" << line << ": " << why << "\n";
        return false;
    }

    static bool Value(const std::string& s, std::int32_t& v) {
        if (const auto it = kNames.find(s); it != kNames.end()) {
            v = it->second;
            return true;
        }
        char* end = nullptr;
        const long long n = std::strtoll(s.c_str(), &end, 10);
        if (s.empty() || *end != '\0' || n < INT32_MIN || n > INT32_MAX) return false;
        v = static_cast<std::int32_t>(n);
        return true;
    }

    bool Condition(const std::vector<std::string>& args, std::size_t start, int line) {
        if (args.empty()) return Fail(line, "a condition needs a target label");
        m_Fixups.push_back({m_Words.size(), args[0], line});
        m_Words.push_back(0);
        const std::size_t lenWord = m_Words.size();
        m_Words.push_back(0);
        for (std::size_t i = 1; i < args.size(); ++i) {
            const std::string& a = args[i];
            std::int32_t v = 0;
            if (const auto it = kItems.find(a); it != kItems.end()) {
                m_Words.push_back(it->second);
                m_Words.push_back(0);
            } else if (a == "flag" || a == "var") {
                if (i + 1 >= args.size() || !Value(args[i + 1], v)) return Fail(line, a + " needs a number");
                m_Words.push_back(a == "flag" ? 8 : 9);
                m_Words.push_back(v);
                ++i;
            } else if (Value(a, v)) {
                m_Words.push_back(10);
                m_Words.push_back(v);
            } else {
                return Fail(line, "bad condition item " + a);
            }
        }
        m_Words[lenWord] = static_cast<std::int32_t>(m_Words.size() - start);
        return true;
    }

    std::string m_File;
    std::vector<std::int32_t> m_Words;
    std::vector<std::string> m_Strings;
    std::map<std::string, std::int32_t> m_Labels;
    std::vector<Fixup> m_Fixups;
    std::int32_t m_CmdNum = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: kelbrin_mapscript OUT_CPP BIN_DIR SCRIPT...\n";
        return 2;
    }
    const std::filesystem::path binDir(argv[2]);
    std::filesystem::create_directories(binDir);
    std::string out =
        "// Generated by kelbrin_mapscript. Do not edit.\n#include \"engine/core/Content.h\"\n\nnamespace "
        "{\n";
    std::string table;
    int count = 0;
    for (int a = 3; a < argc; ++a) {
        const std::filesystem::path file(argv[a]);
        std::ifstream in(file);
        if (!in) {
            std::cerr << "kelbrin_mapscript: cannot read " << file << "\n";
            return 1;
        }
        Assembler asmr(file.string());
        int lineNo = 0;
        for (std::string line; std::getline(in, line);)
            if (!asmr.Line(line, ++lineNo)) return 1;
        std::vector<std::uint8_t> bytes;
        if (!asmr.Finish(bytes)) return 1;
        const std::string name = file.stem().string();
        std::ofstream(binDir / (name + ".bin"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out += "const unsigned char kScript" + std::to_string(count) + "[] = {";
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (i % 24 == 0) out += "\n";
            out += std::to_string(bytes[i]) + ",";
        }
        out += "};\n";
        table += "    {\"" + name + "\", kScript" + std::to_string(count) + ", " +
                 std::to_string(bytes.size()) + "},\n";
        ++count;
    }
    out += "const engine::EmbeddedFile kScripts[] = {\n";
    out += table.empty() ? "    {\"\", nullptr, 0},\n" : table;
    out += "};\nstruct Registrar {\n    Registrar() { engine::Content::RegisterTable(kScripts, " +
           std::to_string(count) + "); }\n} g_Registrar;\n}  // namespace\n";
    const std::filesystem::path outPath(argv[1]);
    std::filesystem::create_directories(outPath.parent_path());
    std::ofstream(outPath, std::ios::binary) << out;
    return 0;
}
