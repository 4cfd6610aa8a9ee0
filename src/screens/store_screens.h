#pragma once

#include <string>
#include <vector>

#include "screens/item_rows.h"

// What the travelling store shows.

struct StoreGreeting {};

// The store's own menu, with the hero's gold.
struct StoreChoice {
    int gold;
};

struct StoreLeft {};

// A piece of the stock: its number in the list, name, price and full description.
struct StockRow {
    std::string name;
    int buyValue;
    std::string description;
};

struct BuyingBegins {
    int gold;
};

// The stock and the question whether to buy.
struct BuyQuestion {
    std::vector<StockRow> stock;
};

struct BuyDeclined {};

// Which piece to buy, or -1 to cancel.
struct ItemToBuy {
    int gold;
    int lastIndex;
};

struct Bought {
    std::string name;
    int price;
};

struct TooPoorToBuy {};

// The hero's carried items with what they sell for.
struct SellingBegins {
    std::vector<CarriedRow> carried;
    int gold;
};

struct NothingToSell {};

// Which carried item to sell, or -1 to cancel.
struct ItemToSell {
    int gold;
    int carried;
};

struct Sold {
    int value;
};

// A sale the hero's bags could not give up (never for an index the question took).
struct ItemNotRemoved {};

// The player went back from a question of the store or of the equipment.
struct Cancelled {};
