#pragma once
// The map scripts: a word-coded command list with conditional blocks and loops that lays the
// fixed parts of a map (start and goal areas, the setting layer). Scripts are content, so the
// reader refuses one that would read past its words or run for ever, with a log line.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class TextAsset;
}

class CEventScripte {
  public:
    struct sEventHeader {
        std::int32_t m_Ver = 0;
        std::int32_t m_CmdNum = 0;
        std::int32_t m_CmdBuffSize = 0;
        std::int32_t m_StringOffset = 0;
    };

    // Item types of a condition's (type, value) pairs.
    enum class eIFCMD : std::int32_t {
        NONE = -1,
        EQL = 0,
        NOTEQL = 1,
        BIG = 2,
        SML = 3,
        EQLBGI = 4,
        EQLSML = 5,
        OR = 6,
        AND = 7,
        FLAG = 8,
        VAR = 9,
        VALUE = 10,
    };

    static constexpr std::int32_t CMD_NUM = 29;
    // Commands one Update may run before the script counts as looping for ever.
    static constexpr std::int32_t STEP_LIMIT = 100000;

    CEventScripte() = default;

    // Reads header, command words and strings; false (with a log line) for a broken asset.
    bool LoadTextAsset(const engine::TextAsset& asset);
    bool LoadBytes(const std::uint8_t* data, std::size_t size);
    // Frees, then loads the text asset of that name; false when there is none or it is broken.
    bool Load(std::string_view fname);
    void Free();
    void SetSettingOfs(std::int32_t x, std::int32_t y);
    void Start();
    // Runs commands until one waits or the script ends; the index it waits at, or -1.
    std::int32_t Update();
    // Update with waits skipped.
    std::int32_t Skip();
    bool IsActive() const { return m_Pc != -1; }
    // The command word at pc; 0 outside the command words.
    std::int32_t GetCmd(std::int32_t pc) const;
    static float FixFloatToFloat(std::int32_t value) { return static_cast<float>(value) / 1000.0f; }

    std::int32_t Pc() const { return m_Pc; }
    std::int32_t SettingOfsX() const { return m_SettingOfsX; }
    std::int32_t SettingOfsY() const { return m_SettingOfsY; }
    const std::vector<std::string>& StringList() const { return m_StringList; }
    const std::vector<std::int32_t>& CmdBuff() const { return m_CmdBuff; }

    // Shared by every interpreter: the schedule given to hidden landmarks and the cell of the
    // last one placed, kept from one script to the next.
    static std::int32_t startDay;
    static std::int32_t periodDay;
    static std::int32_t intervalDay;
    static std::int32_t terrainX;
    static std::int32_t terrainY;
    // Back to 0 at the start of each map generation, so one map's scripts share them
    // and the next map starts clean.
    static void ResetShared();

    sEventHeader m_Header;

  private:
    using UpdateCmd = std::int32_t (CEventScripte::*)(std::int32_t pc);
    static const std::array<UpdateCmd, CMD_NUM> ms_UpdateCmd;

    std::int32_t UpdateIfCmd(std::int32_t pc);
    std::int32_t UpdateWhileCmd(std::int32_t pc);
    std::int32_t UpdateEndwhileCmd(std::int32_t pc);
    std::int32_t UpdateBreakCmd(std::int32_t pc);
    std::int32_t UpdateMsgCmd(std::int32_t pc);
    std::int32_t UpdateCommonDialogCmd(std::int32_t pc);
    std::int32_t UpdateWaitCmd(std::int32_t pc);
    std::int32_t UpdateSetFlagCmd(std::int32_t pc);
    std::int32_t UpdateSetValCmd(std::int32_t pc);
    std::int32_t UpdateAddValCmd(std::int32_t pc);
    std::int32_t UpdateWaitFlagCmd(std::int32_t pc);
    std::int32_t UpdateSetFadeCmd(std::int32_t pc);
    std::int32_t UpdateSetFadeBackupFlagCmd(std::int32_t pc);
    std::int32_t UpdateSetRailCmd(std::int32_t pc);
    std::int32_t UpdateSetRailStopCmd(std::int32_t pc);
    std::int32_t UpdateSetTrainCmd(std::int32_t pc);
    std::int32_t UpdateSetStaitionCmd(std::int32_t pc);
    std::int32_t UpdateSetTerrainCmd(std::int32_t pc);
    std::int32_t UpdateSetRndLandMarkCmd(std::int32_t pc);
    std::int32_t UpdateSetSettingOfsCmd(std::int32_t pc);
    std::int32_t UpdateSetDataCmd(std::int32_t pc);
    std::int32_t UpdateSetCityDevPointCmd(std::int32_t pc);
    std::int32_t UpdateSetHiddenLandMarkParamCmd(std::int32_t pc);
    std::int32_t UpdateSetHiddenLandMarkCmd(std::int32_t pc);
    std::int32_t UpdateSetRndHiddenLandMarkCmd(std::int32_t pc);
    std::int32_t UpdateSetRailStopNotDefaultCmd(std::int32_t pc);
    std::int32_t UpdateSetHiddenLandmarkDiscoveryCmd(std::int32_t pc);

    // The stop commands 16 and 27 share one body.
    std::int32_t SetRailStop(std::int32_t pc, bool bNotDefault);
    // Whole condition of an IF or WHILE at pc: the next command index.
    std::int32_t Condition(std::int32_t pc);
    // True when the command at pc has its operand words; otherwise logs and ends the script.
    bool HasWords(std::int32_t pc, std::int32_t words);
    // Refuses the script at pc: logs why and returns the end of the command words.
    std::int32_t Refuse(std::int32_t pc, std::string_view why);
    std::int32_t End() const { return static_cast<std::int32_t>(m_CmdBuff.size()); }
    std::int32_t X(std::int32_t pc, std::int32_t word) const;
    std::int32_t Y(std::int32_t pc, std::int32_t word) const;

    std::vector<std::int32_t> m_CmdBuff;
    std::vector<std::string> m_StringList;
    bool m_bCmdExecuting = false;
    std::int32_t m_Pc = -1;
    float m_Wait = 0.0f;
    bool m_bSkip = false;
    std::int32_t m_SettingOfsX = 0;
    std::int32_t m_SettingOfsY = 0;
};
