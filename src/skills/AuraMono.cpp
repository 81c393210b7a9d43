#include "skills/AuraMono.h"

void AuraMono::Init() {}
void AuraMono::AddAuraItem(const std::string&, float, int) {}
void AuraMono::UpdateAuraItem(const std::string&, float) {}
void AuraMono::Clear() {}
