// The request envelope and the packet cipher, with the key and salts of the configured Define.
// Every operation is static and keeps no state. Reading operations throw PacketError on input they
// cannot use (bad Base64, wrong key or padding, a damaged deflate stream); the server-call routine
// turns that into a log line and an ended call.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "boot/PacketCipher.h"
#include "engine/core/Math.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Http.h"

// The request time of one call: taken once (UTC) when its envelope is built, kept until its reply is read.
using RequestTime = engine::DateTime;

// A request form: named values kept in the order the caller adds them ("player_uid" first).
using Form = nlohmann::ordered_json;

namespace engine {
class GameObject;
}
// The skill and content helpers read master rows and the player's open flags; their definitions live
// with those records (data/CommonContent.cpp), so only callers that link data/ use them.
struct r_skill;
struct r_content_open;

class Common {
  public:
    // Packet cipher: deflate, AES-CBC, Base64. Without a time the fixed IV (`Define::salt`), with one
    // the time IV of that request time.
    static std::string EncryptPacket(std::string_view text);
    static std::string EncryptPacket(std::string_view text, RequestTime time);
    static std::string DecryptPacket(std::string_view cipher_text);
    static std::string DecryptPacket(std::string_view cipher_text, RequestTime time);
    // The plain text may be no longer than `max_bytes`; without it, than a reply body
    // (`Define::replyBodyLimitBytes`).
    static std::string DecryptPacket(std::string_view cipher_text, RequestTime time, size_t max_bytes);

    // The same without the deflate step.
    static std::string EncryptString_AES(std::string_view text);
    static std::string EncryptString_AES(std::string_view text, RequestTime time);
    static std::string DecryptString_AES(std::string_view cipher_text);
    static std::string DecryptString_AES(std::string_view cipher_text, RequestTime time);

    // Base64 of the 16-byte MD5 digest (24 characters, not hexadecimal); numbers are hashed as their
    // default text.
    static std::string MD5Hash(std::string_view text);
    static std::string MD5Hash(int32_t value);
    static std::string MD5Hash(float value);

    static std::string Base64Encode(std::string_view text);
    static std::string Base64Decode(std::string_view base64);
    static std::string CompressionByDeflate(std::string_view text);
    static std::string DeCompressionFromDeflate(std::string_view base64);

    // saltBySecond[s] + saltByHour[h] + saltByMinute[m] of the UTC time (second, hour, minute).
    static std::string TimeIV(RequestTime time);

    // Puts `form` into the envelope as `request`'s body (replacing it), sets "Content-Type" to
    // "application/json", gives the request the game server's limits (Define::ServerLimits: time-outs,
    // reply size, no redirects) and returns the request time, which the reply needs.
    static RequestTime CallPacketContaner(engine::HttpRequestSpec& request, const Form& form);

    // The envelope's JSON text: {"ts": fixed-IV cipher of the request time's text, "contents": time-IV
    // cipher of the form's JSON text}. A null form is sent as "{}".
    static std::string WriteEnvelope(const Form& form, RequestTime time);
    // The envelope's pieces read back (the server's side): the request time from "ts" and the form
    // from "contents". Throws PacketError when the body is not an envelope.
    struct OpenedEnvelope {
        RequestTime time;
        nlohmann::json form;
    };
    static OpenedEnvelope OpenEnvelope(std::string_view body);
    // The same with the server's own limit on the form's text (its request body limit).
    static OpenedEnvelope OpenEnvelope(std::string_view body, size_t max_bytes);

    // Default text of a float as the client writes it (up to 7 significant digits, "1E+07").
    static std::string FloatText(float value);

    // ---- shared text and content helpers (no state) ----

    // The skill's explanation for the level row max(current_level, 1) - 1 (first form) or level - 1
    // (second form, which also fills "#ct"), its values and rates coloured. A level without a row
    // leaves the text as it is.
    static std::string GetSkillExplanation(const r_skill& skill);
    static std::string GetSkillExplanation(const r_skill& skill, int level);
    // The display name of the row's content, or "" for a content without one.
    static std::string GetContentOpenNameFromFieldName(const r_content_open& row);
    // Whether the player's open flag of the row's content is 1 (false for contents without a flag).
    static bool CheckContentOpen(const r_content_open& row);

    // Blanks aside, only digits, Latin letters and Hangul syllables (names); an empty text passes.
    static bool WordCheck(std::string_view text);
    // Blanks aside, the name characters, Hangul letters and the signs ? ! / % : ; ~ @ . , ( ) ^ - = + #.
    static bool WordCheckChat(std::string_view text);
    static bool IsKorean(char16_t c);
    static bool IsEnglish(char16_t c);
    static bool IsInteger(char16_t c);

    // The text with every `marker` replaced by `value`, left to right; a marker inside an inserted
    // value is not replaced again. An empty marker changes nothing.
    static std::string ReplaceAll(std::string text, std::string_view marker, std::string_view value);
    // The text with its first `marker` replaced by `value` (texts that fill one placeholder of several
    // alike, "#value" before "#value2"); an empty marker changes nothing.
    static std::string ReplaceFirst(std::string text, std::string_view marker, std::string_view value);

    // The text with every backslash followed by an "n" (how server texts carry line breaks) made a
    // line break; any other backslash stays.
    static std::string UnescapeLineBreaks(std::string_view text);

    // "hh:mm:ss"; hours grow past two digits (360000 s is "100:00:00").
    static std::string CreateStringTime(int32_t seconds);
    // Degrees of the direction from `from` to `to`, counted from up: up 359.9, right 269.9, left 90.
    static float ContAngle(engine::Vector3 from, engine::Vector3 to);
    static float ContAngle2(engine::Vector3 from, engine::Vector3 to);

    enum class RuntimePlatform { Android, IPhonePlayer, Other };
    // The platform the client runs on (Other for the headless client).
    static RuntimePlatform CurrentPlatform();
    static std::string GetPlatformPath();
    static std::string GetPlatformPath(RuntimePlatform platform);
    // A file of the app's own storage: beside the data folder. A name that is not one plain file name
    // gives "" (nothing outside the storage can be named).
    static std::string pathForDocumentsFile(std::string_view fileName);
    static std::string pathForDocumentsFile(std::string_view fileName, RuntimePlatform platform,
                                            std::string_view dataFolder);
    // Gives every material below `root` (inactive objects included) the shader of its shader's name.
    static void ReAssignShader(engine::GameObject* root);
};
