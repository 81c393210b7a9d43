// PictureMeanings: the check that no picture of the icon set stands for two things, so that a
// player who learnt what a picture means on one screen reads it the same on every other.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

// What a sprite name stands for: one monster (as itself or as its avatar), the skills and
// techs, the skill cards' rarities, the artifacts, the gift boxes, the factories, or the one
// thing its own name names (a currency, a tab, a mark).
std::string PictureMeaning(const std::string& spriteName);

// A picture shown for more than one meaning, with one sprite name for each.
struct SharedPicture {
    std::string picture;
    std::map<std::string, std::string> nameByMeaning;
};

// The pictures that stand for two or more meanings among `names`; `pictureOf` gives the
// picture a name shows ("" when it shows none of the set's).
std::vector<SharedPicture> PicturesWithTwoMeanings(const std::set<std::string>& names,
                                                   const std::function<std::string(const std::string&)>& pictureOf);
// One line a finding: "<picture> stands for <name> <name>…".
std::string DescribeSharedPictures(const std::vector<SharedPicture>& found);
