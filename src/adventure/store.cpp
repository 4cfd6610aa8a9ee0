/*
 * Runs one store visit. visit builds a stock with generateStock that exists only for this visit,
 * then repeats the buy, sell or leave menu until the player leaves. Buying moves a piece from the
 * stock to the hero at its buy value, and selling pays the piece's sell value and removes it from
 * the hero's inventory.
 */
#include "adventure/store.h"

#include <string>
#include <vector>

#include "core/int_math.h"
#include "items/armor.h"
#include "items/weapon.h"

namespace {

std::vector<StockRow> stockRows(const Inventory& stock) {
    std::vector<StockRow> rows;
    rows.reserve(static_cast<std::size_t>(stock.size()));
    for (int i = 0; i < stock.size(); ++i) {
        const Item* item = stock.get(i);
        rows.push_back({item->getName(), item->getBuyValue(), item->toString()});
    }
    return rows;
}

} // namespace

Store::Store(Presenter& presenter, Generator& generator)
    : presenter(presenter), generator(generator) {}

void Store::visit(Character& hero) {
    Inventory stock = generateStock(hero.getLevel());
    presenter.clear();
    presenter.show(StoreGreeting{});
    bool open = true;
    while (open) {
        presenter.waitForKey();
        presenter.clear();
        // Any answer other than 1 to 3 simply shows the menu again.
        switch (presenter.ask(StoreChoice{hero.getGold()})) {
        case 1:
            buy(hero, stock);
            break;
        case 2:
            sell(hero);
            break;
        case 3:
            presenter.show(StoreLeft{});
            open = false;
            break;
        default:
            break;
        }
    }
}

Inventory Store::generateStock(int heroLevel) {
    Inventory stock;
    const int size = generator.below(10) + 5;
    for (int i = 0; i < size; ++i) {
        // Each piece uses three draws in order: its kind (above 50 means a weapon), its rarity,
        // and then its level bonus.
        const bool weapon = generator.below(100) + 1 > 50;
        const int rarity = generator.below(4);
        const int level = saturatingAdd(heroLevel, generator.below(5));
        if (weapon) {
            stock.add(Weapon(generator, level, rarity));
        } else {
            stock.add(Armor(generator, level, rarity));
        }
    }
    return stock;
}

// Lists the stock and asks again after every purchase, refusal or cancel, until
// the player answers no.
void Store::buy(Character& hero, Inventory& stock) {
    presenter.show(BuyingBegins{hero.getGold()});
    while (true) {
        if (presenter.ask(BuyQuestion{stockRows(stock)}) == 2) {
            presenter.show(BuyDeclined{});
            return;
        }
        // The highest valid index is passed as size - 1, and -1 means the player cancelled.
        const int index = presenter.ask(ItemToBuy{hero.getGold(), stock.size() - 1});
        if (index == -1) {
            presenter.show(Cancelled{});
            continue;
        }
        // item refers into the stock, so it is copied to the hero and named in the Bought screen
        // before stock.remove runs.
        const Item& item = *stock.get(index);
        const int price = item.getBuyValue();
        // Gold exactly equal to the price is enough to buy.
        if (hero.getGold() >= price) {
            hero.payGold(price);
            hero.addItem(item);
            presenter.show(Bought{item.getName(), price});
            stock.remove(index);
        } else {
            presenter.show(TooPoorToBuy{});
        }
        presenter.waitForKey();
    }
}

void Store::sell(Character& hero) {
    presenter.show(SellingBegins{hero.carriedRows(), hero.getGold()});
    // The carried list has already been shown before the empty case is reported.
    const int carried = hero.getInventorySize();
    if (carried == 0) {
        presenter.show(NothingToSell{});
        return;
    }
    const int index = presenter.ask(ItemToSell{hero.getGold(), carried});
    if (index == -1) {
        presenter.show(Cancelled{});
        return;
    }
    // The sell value is read before removeItem, since the item can no longer be reached
    // afterwards.
    const int value = hero.getItem(index)->getSellValue();
    hero.gainGold(value);
    presenter.show(Sold{value});
    if (!hero.removeItem(index)) {
        presenter.show(ItemNotRemoved{});
    }
}
