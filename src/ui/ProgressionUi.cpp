// Shared steps of the progression screens.
#include "ui/ProgressionUi.h"

#include "core/BigInteger.h"
#include "core/BigNumber.h"
#include "core/DateTime.h"
#include "data/PlayerData.h"
#include "engine/assets/Sprite.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/SoundManager.h"
#include "ui/sound/AudioPlayManager.h"
#include "ui/ResourceManager.h"

namespace ProgressionUi {

// The null test sits here so that the result of TextAt can be passed straight in, even when the
// child or its component is missing.
void SetText(engine::Text* text, std::string value) {
    if (text) text->SetText(std::move(value));
}

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

engine::GameObject* ChildAt(engine::GameObject* object, std::size_t index) {
    if (!object || index >= object->childCount()) return nullptr;
    return object->GetChild(index);
}

engine::GameObject* ChildPath(engine::GameObject* object, std::initializer_list<std::size_t> indices) {
    // Once a step finds no child, the null passes through the remaining steps and is returned. An
    // empty list returns the starting object itself.
    for (std::size_t i : indices) object = ChildAt(object, i);
    return object;
}

engine::Text* TextAt(engine::GameObject* object, std::initializer_list<std::size_t> indices) {
    engine::GameObject* target = ChildPath(object, indices);
    return target ? target->GetComponent<engine::Text>() : nullptr;
}

void RebuildLayout(engine::GameObject* object) {
    if (object && object->rectTransform()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(object->rectTransform());
}

std::shared_ptr<const engine::Sprite> LoadSprite(std::string_view path) {
    return ResourceManager::Instance().Load<engine::Sprite>(path);
}

void SetSprite(engine::Image* image, std::string_view path) {
    // The load result is not tested: a path without a sprite hands null to the image instead of
    // leaving its former picture.
    if (image) image->SetSprite(LoadSprite(path));
}

int SecondsToNextMidnight(const DateTime& now) {
    // Date drops the time of day before the day is added, so month and year ends need no special
    // case. At 23:59:58.5 the gap is 1.5 seconds and the result 1; within the last second it is 0,
    // so callers must accept zero.
    const DateTime midnight = now.Date().AddDays(1);
    return static_cast<int>((midnight - now).Ticks() / TimeSpan::kTicksPerSecond);
}

int Population(int level) {
    const auto& population = PlayerData::Instance().Population;
    // The level is the index itself, with no offset, so level 0 reads the first slot. The sign is
    // tested before the cast because a negative int would turn into a huge unsigned index.
    return level >= 0 && static_cast<std::size_t>(level) < population.size() ? population[static_cast<std::size_t>(level)] : 0;
}

std::string FormatAmount(std::string_view decimal) {
    BigInteger value;
    if (!BigInteger::TryParse(decimal, value)) return std::string(decimal);
    return BigNumber::Format(value);
}

void BindAudioSwitches(engine::Toggle* effects, engine::Toggle* music) {
    // Shown before the handlers are bound, so that showing a switch changes no setting.
    if (effects) {
        // The settings store whether sound is closed while the switch shows whether it is on,
        // hence the negation both here and in the handler.
        effects->SetIsOn(!SoundManager::Instance().IsSoundClose());
        // The handler captures nothing and reaches the manager through its singleton, so it does
        // not depend on the screen's lifetime. Every call of this function adds another listener,
        // so bind a given toggle once.
        effects->onValueChanged.AddListener([](bool on) { SoundManager::Instance().SetSoundClose(!on); });
    }
    if (music) {
        music->SetIsOn(!AudioPlayManager::IsSoundClose());
        music->onValueChanged.AddListener([](bool on) { AudioPlayManager::SetClose(!on); });
    }
}

}  // namespace ProgressionUi
