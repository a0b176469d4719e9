#pragma once
// The local player's actor; its walking, camera following and town behaviour arrive with the
// role-player work. So far only the kind itself.
#include "actors/AnimalPlayer.h"

class RolePlayer : public AnimalPlayer {
public:
    using AnimalPlayer::AnimalPlayer;
};
