// PictureMeanings: what each sprite name stands for, and the pictures shown for two of them.
#include "support/PictureMeanings.h"

std::string PictureMeaning(const std::string& name) {
    const auto starts = [&](const char* prefix) { return name.rfind(prefix, 0) == 0; };
    if (starts("image/monster/")) return "monster " + name.substr(14);
    if (starts("image/tx/TX-") && name.size() > 12 && name[12] != 'Z') return "monster " + name.substr(12);
    if (starts("image/buffUI/") || starts("image/kejiUI/")) return "skill";
    if (starts("image/skillLevel/")) return "rarity";
    if (starts("image/ArtifactIcon/") || starts("image/godQi/")) return "artifact";
    // The ranking's gift boxes and the mine shop's box holding a Zorbit of a level still unknown.
    if (starts("image/RankGift/") || name == "image/workshop/zorbitGift") return "gift box";
    if (starts("image/workshop/factory")) return "factory";
    return name;
}

std::vector<SharedPicture> PicturesWithTwoMeanings(const std::set<std::string>& names,
                                                   const std::function<std::string(const std::string&)>& pictureOf) {
    std::map<std::string, std::map<std::string, std::string>> meanings;  // picture → meaning → a name
    for (const std::string& name : names)
        if (const std::string picture = pictureOf(name); !picture.empty()) meanings[picture].emplace(PictureMeaning(name), name);
    std::vector<SharedPicture> found;
    for (auto& [picture, byMeaning] : meanings)
        if (byMeaning.size() > 1) found.push_back({picture, std::move(byMeaning)});
    return found;
}

std::string DescribeSharedPictures(const std::vector<SharedPicture>& found) {
    std::string out;
    for (const SharedPicture& shared : found) {
        out += shared.picture + " stands for";
        for (const auto& [meaning, name] : shared.nameByMeaning) out += " " + name;
        out += "\n";
    }
    return out;
}
