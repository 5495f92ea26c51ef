#pragma once

// ProductionBoost: one production boost, running or owned, as BoostManager read it from the script.
// Screens that show a boost keep the shared record they show.

#include "core/ServerTimer.h"

#include <cstdint>
#include <memory>
#include <string>

class ProductionBoost
{
public:
    // Copies the values. With an end time above 0 (a running boost), `time` becomes the script's
    // "get_strata_time_difference" for that end time (seconds left); the timer runs from the start to
    // the end time (an owned unit's timer is zero length at 0).
    ProductionBoost(std::string _id, std::string type, int64_t _seconds, float _mult, int64_t _start_time,
                    int64_t _end_time);

    const std::string& boost_type() const { return m_boost_type; }
    void boost_type(std::string value) { m_boost_type = std::move(value); }
    const std::string& id() const { return m_id; }
    void id(std::string value) { m_id = std::move(value); }
    // Seconds: the duration of an owned unit, the time left (when read) of a running one.
    int64_t time() const { return m_time; }
    void time(int64_t value) { m_time = value; }
    float mult() const { return m_mult; }
    void mult(float value) { m_mult = value; }
    int64_t start_time() const { return m_start_time; }
    void start_time(int64_t value) { m_start_time = value; }
    int64_t end_time() const { return m_end_time; }
    void end_time(int64_t value) { m_end_time = value; }
    const ServerTimer& timer() const { return *m_timer; }
    void timer(std::shared_ptr<ServerTimer> value) { m_timer = std::move(value); }

    static constexpr const char* GET_STRATA_TIME_DIFFERENCE = "get_strata_time_difference";

private:
    std::string m_boost_type;
    std::string m_id;
    int64_t m_time = 0;
    float m_mult = 1.0f;
    int64_t m_start_time = 0;
    int64_t m_end_time = 0;
    std::shared_ptr<ServerTimer> m_timer;
};
