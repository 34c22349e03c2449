// Services for tests: records every call and answers confirmations from a queue.
#pragma once

#include "shell/services.h"

#include <deque>
#include <string>
#include <vector>

namespace velk::testing {

class ScriptedServices : public Services {
public:
    struct Message {
        std::string text;
        std::string caption;
    };

    void showMessage(const std::string& text, const std::string& caption) override {
        messages.push_back({text, caption});
    }
    bool confirm(bool showUnsavedLine) override {
        confirmations.push_back(showUnsavedLine);
        if (answers.empty()) return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void setCaption(const std::string& caption) override { captions.push_back(caption); }

    std::deque<bool> answers;
    std::vector<Message> messages;
    std::vector<bool> confirmations; // whether each showed the unsaved-data line
    std::vector<std::string> captions;
};

} // namespace velk::testing
