#include "ui/TheaterSelect.h"

#include "tuning/detail/Documents.h"

std::vector<std::string> TheaterSelect::MapsList()
{
    std::vector<std::string> maps;
    QSDK::JSONNode node = TuningDetail::Tuning("game").Get("maps");
    for (std::int64_t i = 0, count = node.GetChildCount(); i < count; ++i)
        maps.push_back(node.Get(i).GetString());
    return maps;
}
