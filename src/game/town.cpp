#include "game/town.h"

#include "core/int_math.h"

Town::Town(Presenter& presenter) : presenter(presenter) {}

void Town::visitInn(Character& hero) {
    // Figures from an edited save may lie anywhere in the int range.
    const int cost = clampToInt(static_cast<long long>(hero.getHpMax()) - hero.getHp());
    presenter.show(InnVisit{cost, hero.getGold(), hero.getHp(), hero.getHpMax()});
    // The gold test comes first, so a hero in debt is refused even at full health.
    if (hero.getGold() < cost) {
        presenter.show(InnTooPoor{});
        return;
    }
    if (hero.getHp() >= hero.getHpMax()) {
        presenter.show(InnNotTired{});
        return;
    }
    if (presenter.ask(RestQuestion{}) == 1) {
        presenter.show(Rested{});
        hero.rest();
        hero.payGold(cost);
    } else {
        presenter.show(RestDeclined{});
    }
}

void Town::levelUpMenu(Character& hero) {
    presenter.show(hero.levelUp());
    if (hero.getStatPoints() <= 0) {
        return;
    }
    // Only the top end is checked here; a stat below 1 is refused by addToStat, at no cost.
    const int stat = presenter.ask(StatQuestion{});
    presenter.show(hero.addToStat(stat, hero.getStatPoints()));
}

void Town::characterMenu(Character& hero) {
    int choice = 0;
    do {
        presenter.waitForKey();
        presenter.clear();
        choice = presenter.ask(CharacterMenuChoice{});
        if (choice == 1) {
            presenter.clear();
            presenter.show(hero.characterSheet());
        } else if (choice == 2) {
            equipScreen(hero);
        }
    } while (choice != 3);
}

void Town::equipScreen(Character& hero) {
    presenter.show(InventoryScreen{hero.carriedRows()});
    const int carried = hero.getInventorySize();
    if (carried == 0) {
        presenter.show(InventoryEmpty{});
        return;
    }
    if (presenter.ask(EquipQuestion{}) != 1) {
        return;
    }
    presenter.clear();
    const int index = presenter.ask(ItemToEquip{hero.carriedRows()});
    if (index == -1) {
        presenter.show(Cancelled{});
        return;
    }
    presenter.show(hero.equipItem(index));
}
