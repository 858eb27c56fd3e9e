#pragma once
// A small campaign for tests of the campaign records: a nation with one region of two seats,
// three issues whose keys differ from their display names, and two players A and B.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "data/units/PoliticalUnit.h"
#include "support/FakeGame.h"

class TIssue;
class TLeader;
class TPlayer;

struct CampaignWorld {
    CampaignWorld();
    ~CampaignWorld();

    std::vector<TPlayer*> Players() const;

    FakeGame game;
    std::unique_ptr<TPoliticalUnit> nation;
    TPoliticalUnit* north = nullptr;
    TPoliticalUnit* n1 = nullptr;
    TPoliticalUnit* n2 = nullptr;
    std::vector<std::unique_ptr<TIssue>> ownedIssues;
    TIssue* econ = nullptr;
    TIssue* health = nullptr;
    TIssue* crime = nullptr;
    TLeader* a = nullptr;
    TLeader* b = nullptr;
    TPlayer* pa = nullptr;
    TPlayer* pb = nullptr;
};
