// Built by the save keys' compile tests as a file of the game's libraries: with the key from
// the list it builds; with the key's text written out (PLANT_LITERAL_KEY) it must not.
#include "data/SaveDataManager.h"

int ReadTheHighestChapter() {
#ifdef PLANT_LITERAL_KEY
    return SaveDataManager::LoadInt("MaxChapter", 1);
#else
    return SaveDataManager::LoadInt(SaveKeys::MaxChapter, 1);
#endif
}
