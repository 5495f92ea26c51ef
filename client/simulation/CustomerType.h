#pragma once

// CustomerType: the kind of a customer. Every kind but Normal is a special customer, served by the
// special stations and drawn from the special customers' pool.

enum class CustomerType : int
{
    Normal = 0,
    Alien = 1,
    Fantasy = 2,
};
