// The test driver's scripted input file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/InputScript.h"

// Parses the input as script text and, when it is accepted, looks up the frame of each event, so
// the query runs on parsed data too.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    app::InputScript script;
    std::string error;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (script.Parse(text, error)) {
        for (const app::ScriptEvent& e : script.Events())
            (void)script.EventsAt(e.frame);
    }
    return 0;
}
