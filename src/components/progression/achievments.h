#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/Binder.h"

namespace cf::game {

// One mission: a counter with levels, each with its required value, its
// reward in player points and its difficulty in stars.
struct achievments {
    std::string tag;  // prefix of the mission's stored keys
    std::array<std::string, 2> nome;
    std::array<std::string, 2> descrizione_0;
    std::array<std::string, 2> descrizione_1;
    std::vector<int> difficoltà;
    SpriteRef logo;
    int valoreAttuale = 0;
    float percentage = 0;
    std::vector<int> valoreRichiesto;
    std::vector<int> ricompensa;
    int lvl = 0;
    bool completed = false;
    std::string strCompleted;

    void fields(Binder& b) {
        b.field("tag", tag);
        b.field("nome", nome);
        b.field("descrizione_0", descrizione_0);
        b.field("descrizione_1", descrizione_1);
        b.field("difficoltà", difficoltà);
        b.field("logo", logo);
        b.field("valoreAttuale", valoreAttuale);
        b.field("percentage", percentage);
        b.field("valoreRichiesto", valoreRichiesto);
        b.field("ricompensa", ricompensa);
        b.field("lvl", lvl);
        b.field("completed", completed);
        b.field("strCompleted", strCompleted);
    }
};

}  // namespace cf::game
