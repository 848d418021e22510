// The content tables' parsers. The first byte picks the table; the rest is the file.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "game/ContentLoader.h"

namespace {

// Each call builds a fresh table and an empty error string, so nothing carries over from one input
// to the next. The parser's result and error text are dropped: a rejected file is as good an
// outcome as an accepted one.
template <class T, class Fn>
void Parse(std::span<const std::uint8_t> bytes, Fn fn) {
    T table;
    std::string error;
    fn(bytes, "fuzz.json", table, error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An empty input has no byte to pick a table with, and size - 1 below would wrap round to a
    // huge length.
    if (size == 0) return 0;
    namespace CL = ContentLoader;
    // A one-byte input leaves an empty span, so the parsers also meet an empty file.
    const std::span<const std::uint8_t> b(data + 1, size - 1);
    // Remainders 0 to 10 have their own case and 11 falls to default. A first byte of 25 gives 25
    // % 12 = 1, the city level-up table.
    switch (data[0] % 12) {
        case 0:
            Parse<CPaymentParam>(b, CL::ParsePaymentParam);
            break;
        case 1:
            Parse<CCalcParam>(b, CL::ParseCityLvupParam);
            break;
        case 2:
            // This parser takes one argument more than Parse passes, so the lambda fixes it at 1.
            Parse<CCalcParam>(b, [](auto s, auto f, CCalcParam& t, std::string& e) {
                return CL::ParseCalcParam(s, f, 1, t, e);
            });
            break;
        case 3:
            Parse<CRankParam>(b, [](auto s, auto f, CRankParam& t, std::string& e) {
                return CL::ParseRankParam(s, f, CL::eRankOrder::RISING, 3, t, e);
            });
            break;
        case 4:
            Parse<CRankParam>(b, [](auto s, auto f, CRankParam& t, std::string& e) {
                return CL::ParseRankParam(s, f, CL::eRankOrder::FALLING, 3, t, e);
            });
            break;
        case 5:
            Parse<CMissionParam>(b, CL::ParseMissionParam);
            break;
        case 6:
            Parse<CNaviParam>(b, CL::ParseNaviParam);
            break;
        case 7:
            Parse<CRailTaxParam>(b, CL::ParseRailTaxParam);
            break;
        case 8:
            Parse<CBuildMatBuyNumParam>(b, CL::ParseBuildMatBuyNumParam);
            break;
        case 9:
            Parse<CLvupParam>(b, CL::ParseLvupParam);
            break;
        case 10:
            Parse<CLvupPassengerPointParam>(b, CL::ParseLvupPassengerPointParam);
            break;
        default:
            Parse<CStringParam>(b, CL::ParseStringParam);
            break;
    }
    return 0;
}
