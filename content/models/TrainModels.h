#pragma once
// The fleet's car templates, as the train manager's data holder names them.
class CTrainData;

namespace TrainModels {
// Gives the holder the template names of every kind, by car template index.
void FillTrainData(CTrainData& data);
}  // namespace TrainModels
