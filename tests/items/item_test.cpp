#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "items/item.h"
#include "support/scripted_draws.h"

namespace {

// The smallest concrete item, to pin what every generated item shares.
class PlainItem : public Item {
public:
    PlainItem(Generator& generator, int itemType, int baseLevel, int rarity)
        : Item(generator, itemType, baseLevel, rarity) {}
    std::unique_ptr<Item> clone() const override { return std::make_unique<PlainItem>(*this); }
    std::string toString() const override { return getName(); }
    std::string toSaveString() const override { return getName(); }
};

TEST(Item, GeneratedLevelAndPricesFollowOneDraw) {
    struct Case {
        int baseLevel;
        int rarity;
        int draw;
        int level;
        int buyValue;
        int sellValue;
    };
    constexpr int top = INT_MAX;
    const Case cases[] = {
        {1, 0, 0, 1, 1, 0},   // rarity 0: the price is the level; level 1 sells for nothing
        {1, 0, 2, 3, 3, 1},   // highest level for base 1
        {1, 0, 3, 1, 1, 0},   // the draw wraps modulo base + 2
        {1, 2, 2, 3, 65, 32}, // 3 + 2 + 3*2*10
        {10, 4, 23, 12, 496, 248},
        // A hand-edited hero's level: the bound and the price stop at the largest int.
        {top, 4, top - 1, top, top, top / 2},
    };
    for (const auto& c : cases) {
        ScriptedDraws draws{c.draw};
        const PlainItem item(draws, 0, c.baseLevel, c.rarity);
        EXPECT_TRUE(draws.allUsed());
        EXPECT_EQ(item.getName(), "Random");
        EXPECT_EQ(item.getItemType(), 0);
        EXPECT_EQ(item.getRarity(), c.rarity);
        EXPECT_EQ(item.getLevel(), c.level) << "draw " << c.draw;
        EXPECT_EQ(item.getBuyValue(), c.buyValue) << "draw " << c.draw;
        EXPECT_EQ(item.getSellValue(), c.sellValue) << "draw " << c.draw;
    }
}

} // namespace
