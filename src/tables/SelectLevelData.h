// The row of the level selection tables: the tier weights of one select level's skill offers.
#pragma once

struct SelectLevelData {
    int level = 0;    // select level, equal to the key
    int weight1 = 0;  // draw weights of skill tiers 1, 2 and 3; a row adds up to 100
    int weight2 = 0;
    int weight3 = 0;
};
