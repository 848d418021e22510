// The fleet section of the game save: the car count, then per car its kind, id and
// template index and the car's own record. One routine writes and reads it.
#include <algorithm>
#include <array>

#include "engine/core/Object.h"
#include "railway/trains/CTrainBase.h"
#include "railway/trains/CTrainManager.h"

namespace {

using eTYPE = lib::libdef::CMemoryStream::eTYPE;
using eTRAINTYPE = CTrainManager::eTRAINTYPE;

// Kind, id and template index, then the shortest car record (a tow car's).
constexpr std::int32_t CAR_RECORD_MIN = 12 + 184;

}  // namespace

void CTrainManager::SaveLoad(CMemoryStream& stream, const CMemoryStream::eTYPE type) {
    if (type == eTYPE::WRITE) {
        const std::vector<CTrainBase*> cars = TrainList();
        auto num = static_cast<std::int32_t>(cars.size());
        stream.ReadorWriteCount(num, type, CAR_RECORD_MIN);
        for (CTrainBase* car : cars) {
            auto kind = static_cast<std::int32_t>(car->m_TrainType);
            stream.ReadorWrite(kind, type);
            stream.ReadorWrite(car->m_Id, type);
            stream.ReadorWrite(car->m_ModelTowNo, type);
            car->SaveLoad(stream, type);
        }
        return;
    }

    std::int32_t num = 0;
    stream.ReadorWriteCount(num, eTYPE::READ, CAR_RECORD_MIN);
    std::vector<CTrainBase*> built;
    const auto refuse = [&] {
        stream.Fail();
        for (CTrainBase* car : built)
            engine::Object::Destroy(&car->GetObject());
        std::erase_if(m_TrainList, [&built](const engine::Ref<CTrainBase>& ref) {
            return std::find(built.begin(), built.end(), ref.Get()) != built.end();
        });
    };
    if (stream.IsFailed()) return refuse();
    for (std::int32_t i = 0; i < num; ++i) {
        std::int32_t kind = -1;
        std::int32_t id = -1;
        std::int32_t modelTowNo = -1;
        stream.ReadorWrite(kind, eTYPE::READ);
        stream.ReadorWrite(id, eTYPE::READ);
        stream.ReadorWrite(modelTowNo, eTYPE::READ);
        if (stream.IsFailed() || kind < 0 || kind > static_cast<std::int32_t>(eTRAINTYPE::CARGO) || id < 0 ||
            id >= TRAIN_MAX)
            return refuse();
        CTrainBase* car = CreateTrainInstance(id, static_cast<eTRAINTYPE>(kind), modelTowNo);
        if (car == nullptr) return refuse();
        built.push_back(car);
        car->SaveLoad(stream, type);
        if (stream.IsFailed()) return refuse();
        car->SetupObject();
    }

    // Every id has one head, and every tow car a head of its own kind.
    std::array<const CTrainBase*, TRAIN_MAX> heads{};
    for (const CTrainBase* car : built) {
        if (car->m_TowNo != 0) continue;
        auto& head = heads[static_cast<std::size_t>(car->m_Id)];
        if (head != nullptr) return refuse();
        head = car;
    }
    for (const CTrainBase* car : built) {
        const CTrainBase* head = heads[static_cast<std::size_t>(car->m_Id)];
        if (head == nullptr || head->m_TrainType != car->m_TrainType) return refuse();
    }
    for (CTrainBase* car : built)
        car->SetupLoadTopTrain();
    for (CTrainBase* car : built)
        if (car->m_TowNo == 0) car->ChangeTowNum(car->m_Num);
}
