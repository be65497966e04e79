#pragma once
// The end of an opened channel ad, as the channel reports it: one text of six fields separated
// by '#': positionName, result, ecpm, sid, agentName, openType.
//   "level_win_mfzs#true#12.50#desk-0003#desktop#video"
// A text that is not exactly six fields (missing fields, an extra '#', empty) is malformed:
// the fields that are there can still be read, but the result reads false, so a damaged
// message never grants a reward it does not clearly say.
#include <array>
#include <string>
#include <string_view>

namespace engine {

class ADResultParam {
public:
    static constexpr int kFieldCount = 6;
    // The field names GetValue answers to, in text order.
    static const std::array<const char*, kFieldCount>& FieldNames();

    ADResultParam() = default;
    explicit ADResultParam(std::string_view text);
    // Builds the text the channel would send.
    static std::string Compose(std::string_view positionName, bool result, std::string_view ecpm, std::string_view sid,
                               std::string_view agentName, std::string_view openType);

    const std::string& GetPositionName() const { return fields_[0]; }
    // The result field read as boolean text ("true", any case, surrounding spaces ignored);
    // false when empty, unreadable or when the text is malformed.
    bool GetResult() const;
    // The named field; "" for a key that is not one of the six field names or a missing field.
    std::string GetValue(std::string_view key) const;

    bool wellFormed() const { return wellFormed_; }
    const std::string& text() const { return text_; }

private:
    std::string text_;
    std::array<std::string, kFieldCount> fields_{};
    bool wellFormed_ = false;
};

}  // namespace engine
