// Services for tests: records every call and answers confirmations and dialogs from queues.
#pragma once

#include "shell/services.h"
#include "ui/form.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velk::testing {

class ScriptedServices : public Services {
  public:
    struct Message {
        std::string text;
        std::string caption;
        bool operator==(const Message&) const = default;
    };
    // What the user does in a modal dialog: acts on the form as a user would (and usually
    // ends with a click on OK or Cancel).
    using DialogScript = std::function<void(ui::Form&)>;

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

    int childWindowCount() override { return openWindows; }
    void closeChildWindows() override {
        calls.push_back("closeChildWindows");
        openWindows = 0;
    }
    void openChildWindow(ChildWindow kind) override {
        static const char* const names[] = {"GameEntry", "RosterEntry", "DivisionsEntry"};
        calls.push_back(std::string("openChildWindow ") + names[int(kind)]);
        ++openWindows;
    }
    void setAutoSaveInterval(int64_t milliseconds) override {
        calls.push_back("setAutoSaveInterval " + std::to_string(milliseconds));
    }
    void setAutoSaveEnabled(bool enabled) override {
        calls.push_back(std::string("setAutoSaveEnabled ") + (enabled ? "1" : "0"));
    }
    // With no script left the dialog is dismissed without a button.
    void showModal(ui::Form& form) override {
        modalCaptions.push_back(form.caption());
        if (dialogScripts.empty()) return;
        DialogScript script = std::move(dialogScripts.front());
        dialogScripts.pop_front();
        script(form);
    }
    void showModeless(std::unique_ptr<ui::Form> form) override {
        modeless.push_back(std::move(form));
    }

    std::deque<bool> answers;
    std::vector<Message> messages;
    std::vector<bool> confirmations; // whether each showed the unsaved-data line
    std::vector<std::string> captions;
    std::deque<DialogScript> dialogScripts;
    std::vector<std::string> modalCaptions;
    std::vector<std::unique_ptr<ui::Form>> modeless;
    int openWindows = 0;
    std::vector<std::string> calls; // child windows and timer, in order
};

} // namespace velk::testing
