// libFuzzer target: a reply body through decryption and reading must end in a status, never a crash.
// The first byte picks how far the input reaches: 0 as the raw body, 1 encrypted with the right key (so
// the inflate step sees it), 2 deflated and encrypted (so the JSON and result readers see it).
#include <cstddef>
#include <cstdint>
#include <string>

#include "boot/Define.h"
#include "boot/PacketCipher.h"
#include "boot/ServerReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool configured = [] {
        Define::Configure(CLIENT_SOURCE_DIR "/config/dev.json");
        return true;
    }();
    (void)configured;
    if (size == 0) {
        return 0;
    }
    const RequestTime time = RequestTime::FromUnixTimeMilliseconds(1'767'139'199'900);
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string key = Define::Ins().aesKey;
    const std::string iv = Common::TimeIV(time);
    std::string body;
    switch (data[0] % 3) {
        case 0:
            body = input;
            break;
        case 1:
            body = PacketCipher::Base64Encode(PacketCipher::AesCbcEncrypt(input, key, iv));
            break;
        default:
            body = PacketCipher::Seal(input, key, iv);
            break;
    }
    const ResultForm forms[] = {ResultForm::Default(), ResultForm::ResultRows(), ResultForm::ResultList(),
                                ResultForm::ResultList("data1", true), ResultForm::None()};
    for (const auto& form : forms) {
        ServerReply::Read(body, time, form, (data[0] & 4) != 0);
    }
    return 0;
}
