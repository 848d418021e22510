/*
 * Splits an amount into up to three decimal groups with unit labels and writes them into the text
 * objects below "Text_Money". Split does only the arithmetic; SetupMoney hands each part to Write,
 * which hides the object of an empty part. One template can therefore be refilled with a shorter
 * amount.
 */
#include "screens/menus/MenuFigure.h"

#include <cstdio>
#include <cstdlib>

#include "engine/ui/Text.h"

namespace MenuFigure {

namespace {

std::string Digits4(const std::int32_t v) {
    char buf[16];
    // Keeps inner zeros and drops the sign, which the highest group already shows: -45 becomes
    // "0045".
    std::snprintf(buf, sizeof buf, "%04d", std::abs(v));
    return buf;
}

void Write(engine::Object* obj, const char* path, const std::string& text, const bool shown,
           const engine::Color col, const bool bColor) {
    engine::Object* o = obj->Find(std::string("Text_Money/") + path);
    if (o == nullptr) return;
    o->SetActive(shown);
    if (auto* t = o->GetComponent<engine::Text>()) {
        t->SetText(text);
        if (bColor) t->SetColor(col);
    }
}

}  // namespace

sGroups Split(const std::int64_t money, const bool bNone, const bool bMyriadMoney) {
    // Remainder and division truncate towards zero, so every group of a negative amount is
    // negative or 0: -123456789 gives high -1, mid -2345 and low -6789, shown as "-1", "2345" and
    // "6789".
    const auto low = static_cast<std::int32_t>(money % 10000);
    const auto mid = static_cast<std::int32_t>((money % 100000000) / 10000);
    const std::int64_t high = money / 100000000;
    const bool upper = high != 0 || mid != 0;
    sGroups g;
    // bNone replaces only this group; the higher ones still follow money.
    g.low = bNone ? "-" : (upper ? Digits4(low) : std::to_string(low));
    if (upper) {
        g.mid = high != 0 ? Digits4(mid) : std::to_string(mid);
        g.unit1 = bMyriadMoney ? "億" : "万";
    }
    if (high != 0) {
        g.high = std::to_string(high);
        g.unit2 = bMyriadMoney ? "兆" : "億";
    }
    return g;
}

void SetupMoney(engine::Object* obj, const std::int64_t money, const engine::Color col, const bool bColor,
                const bool bNone, const bool bMyriadMoney) {
    if (obj == nullptr) return;
    const sGroups g = Split(money, bNone, bMyriadMoney);
    Write(obj, "Money/Text_Title_money", g.low, true, col, bColor);
    Write(obj, "Money/Text_Title_money_02", g.mid, !g.mid.empty(), col, bColor);
    Write(obj, "Text_01", g.unit1, !g.unit1.empty(), col, bColor);
    Write(obj, "Money/Text_Title_money_03", g.high, !g.high.empty(), col, bColor);
    Write(obj, "Text_02", g.unit2, !g.unit2.empty(), col, bColor);
}

}  // namespace MenuFigure
