// The three stage rewards of a group match period, by the group's total score.
#pragma once

#include <string>

#include "tables/TableRows.h"

struct Table_score_reward {
    struct Data {
        int id = 0;
        int index = 0;            // equal to id
        std::string rewardType1;  // stage reward type texts, decimal amounts and needed total scores
        std::string rewardNum1;
        std::string needScore1;
        std::string rewardType2;
        std::string rewardNum2;
        std::string needScore2;
        std::string rewardType3;
        std::string rewardNum3;   // for "tx", the avatar id
        std::string needScore3;
    };
    ZB_TABLE_ROWS(int, Data)

    // The row of group match number `matchId`: the rows repeat in a cycle of row count + 1
    // matches, with row 1 serving the extra one. The match number comes from the server and
    // the finished period asks with it minus one, so numbers of 0 and below continue the
    // cycle backwards rather than name a row that does not exist.
    static int KeyForMatch(long long matchId);
};
