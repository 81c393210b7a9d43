// Routines shared across the game: clock-time helpers, countdown texts, the look-up of a named
// child object and of old upgrade rows, the conversion of Unix milliseconds, the entry points
// of the game server's requests and the player's server id.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "services/HttpResult.h"

namespace engine {
class GameObject;
class Task;
}
struct OldLvData;

class CommonMethod {
public:
    // The moment itself while it lies within one day of the clock's Now (either side), else
    // Now: keeps a stored moment from drifting far from the clock.
    static DateTime GetElapsedSince(const DateTime& moment);
    // `date` plus the hours and minutes of `time` (its seconds dropped); the date's own time of
    // day stays, callers pass a midnight.
    static DateTime CombineDateAndTime(const DateTime& date, const DateTime& time);

    // Countdown texts of a number of seconds, rounded up to whole seconds, every field at least
    // two digits: "HHh:MMm:SSs", "HH:MM:SS" (hours capped at 99) and "MM:SS" (hours dropped).
    static std::string FormatHhMmSsLetters(float seconds);
    static std::string FormatHhMmSs(float seconds);
    static std::string FormatMmSs(float seconds);

    // Local date and time of 1970-01-01 00:00:00 UTC plus the milliseconds.
    static DateTime FromUnixMs(std::int64_t milliseconds);

    // Breadth first from `root` itself, children in their order: the first object named
    // exactly `name`. Without a root: the first active object of that name in the loaded
    // scenes (persistent scene first). nullptr for an empty name or no match; objects already
    // destroyed this frame are skipped.
    static engine::GameObject* FindChildByName(engine::GameObject* root, const std::string& name);

    // The old upgrade row of an id: ids above 100300 from the second table, the others from
    // the first. An id its table lacks throws TableKeyNotFound.
    static OldLvData GetOldLvData(int id);
    // False above 200300; otherwise whether either table holds the id.
    static bool HasOldLvData(int id);

    // --- game server (the routine itself: services/ServerRequest.h) ---

    // A task that sends GET <server>/<path> (its query values already encoded, see
    // ServerPath) and calls back with the reply's data. The caller starts it on its own
    // object (or awaits it); the request ends with that object.
    // Warning: the body is in services/ServerRequest.h; include it where this is called.
    template <class T>
    static engine::Task ServerRequest(std::string path, RequestCallback<T> callback);
    // ServerRequest for replies whose data nobody reads.
    static engine::Task RequestNullData(std::string path, RequestCallback<HttpNullData> callback);

    // A task that provides the player's server id: the stored one at once, else a new id
    // registered with the server and written to the save file once the server has taken it.
    // While one registration runs, further calls wait for it (one id per device). Calls back
    // (true, id) or (false, "").
    static engine::Task getPlayerId(std::function<void(bool, std::string)> callback);
    // The stored id, or "" while the player has none.
    static std::string getPlayerId();

    // --- hint boxes (src/ui/CommonMethodHints.cpp) ---

    // Opens "HintBox" and fills it: the close button per `showClose`, the cancel text and
    // callback, the close callback, the OK text and callback, the heading (its two heading
    // labels) and the message; the OK button shows, the advert button hides. Callbacks may
    // be empty.
    static void ShowHintBox(const std::string& okText, const std::string& cancelText, const std::string& heading,
                            std::function<void()> okCb, std::function<void()> cancelCb, const std::string& message,
                            bool showClose, std::function<void()> closeCb);
    // The same with the advert button in place of the OK button, labelled with the first
    // text; pressing it runs the OK callback.
    static void ShowHintBoxAlt(const std::string& adText, const std::string& cancelText, const std::string& heading,
                               std::function<void()> okCb, std::function<void()> cancelCb, const std::string& message,
                               bool showClose, std::function<void()> closeCb);
    // Opens "HintBoxMin" with the message and its OK and cancel buttons.
    static void ShowHintBoxMin(const std::string& okText, const std::string& cancelText, const std::string& message,
                               std::function<void()> okCb, std::function<void()> cancelCb);
    // Opens "GetGoodsHintBox" with up to two goods ("gold" or "pop<level>") and their counts.
    static void ShowGetGoodsHintBox(std::vector<std::string> kinds, std::vector<std::string> counts);
};
