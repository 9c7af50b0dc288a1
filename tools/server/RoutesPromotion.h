#pragma once

// The stand-in's promotion codes: POST "/promotion/redeem" with "sku" and "promotion_code".

#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace wimbly::server {

class StandInServer;

// One code the stand-in knows: the JSON it answers, and how long it takes to answer.
struct PromotionCode {
    std::string reply;
    int delayMs = 0;
};

// The codes to try, with every kind of answer. One table per process; tests add their own.
struct PromotionStandIn {
    std::mutex lock;
    std::map<std::string, PromotionCode> codes = {
        {"WIMBLY200", {R"({"isSuceess":true,"reward_quantity":200,"reward_currency":"Coin"})"}},
        {"CLUE3", {R"({"isSuceess":true,"reward_quantity":3,"reward_currency":"Clue"})"}},
        {"SOLVE2", {R"({"isSuceess":true,"reward_quantity":2,"reward_currency":"Solution"})"}},
        {"HATS5", {R"({"isSuceess":true,"reward_quantity":5,"reward_currency":"Hat"})"}},
        {"FULLUP", {R"({"isSuceess":false,"isExceed":true,"code_redemption_quantity":100})"}},
        {"OLDCODE",
         {R"({"isSuceess":false,"isExceed":false,"isExpired":true,)"
          R"("promotion_expiry_date":"2025-12-31"})"}},
        {"OFFCODE", {R"({"isSuceess":false,"isDisableCode":true})"}},
    };
    std::map<std::string, std::string> lastForm;
    int redeemed = 0;  // successes answered

    static PromotionStandIn& Get() {
        static PromotionStandIn state;
        return state;
    }
    void Set(const std::string& code, std::string reply, int delayMs = 0) {
        std::lock_guard guard(lock);
        codes[code] = {std::move(reply), delayMs};
    }
};

// A template only so that it may name the server's options before the server is defined.
template <class Server = StandInServer>
void PromotionRedeem(Server& self, const httplib::Request& request, httplib::Response& response) {
    PromotionStandIn& state = PromotionStandIn::Get();
    const std::string code = request.get_param_value("promotion_code");
    const std::string sku = request.get_param_value("sku");
    PromotionCode answer{
        R"({"isSuceess":false,"isDifferentSku":false,"isDisableCode":false,"isExceed":false,)"
        R"("isExpired":false})"};
    {
        std::lock_guard guard(state.lock);
        state.lastForm.clear();
        for (const auto& [name, value] : request.params) state.lastForm[name] = value;
        if (auto found = state.codes.find(code); found != state.codes.end()) answer = found->second;
        if (sku != self.GetOptions().sku) answer = {R"({"isSuceess":false,"isDifferentSku":true})"};
        if (answer.reply.find("\"isSuceess\":true") != std::string::npos) ++state.redeemed;
    }
    if (answer.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(answer.delayMs));
    response.set_content(answer.reply, "application/json");
}

}  // namespace wimbly::server
