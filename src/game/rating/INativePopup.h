#pragma once
// Opens the platform store's page of this application for a rating. Two implementations: the
// game's, which reports success once the page opened, and the publisher's, which reports that
// the flow ended without a confirmed rating.
#include <functional>
#include <string>

namespace game {

class INativePopup {
public:
    virtual ~INativePopup() = default;
    virtual void Show(std::function<void(bool success)> callback) = 0;
    virtual void Init(const std::string& storeID) = 0;
};

class MyAndroidNativePopup : public INativePopup {
public:
    void Show(std::function<void(bool success)> callback) override;
    void Init(const std::string&) override {}
};

class AndroidNativePopup : public INativePopup {
public:
    void Show(std::function<void(bool success)> callback) override;
    void Init(const std::string&) override {}
};

}  // namespace game
