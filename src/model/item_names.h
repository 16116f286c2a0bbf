// The inputs and results by name. The numbers are the items' indices in InputItems and
// ResultItems, the order of the calculation file and of the report; the names follow the labels.
#pragma once

namespace zelvora {

struct Input {
  enum : int {
    kLadenpreis = 0,
    kVerkaufsauflage = 1,
    kFreiexemplare = 2,
    kRabattsatz = 3,
    kVertriebsstueckkosten = 4,
    kFesterWerbeetat = 5,
    kFixeHerstellkosten = 6,
    kVarHerstellstueckkosten = 7,
    kHonorarsatzLp = 8,
    kHonorarsatzNlp = 9,
    kHonorarsatzNp = 10,
    kHonorarstueckkosten = 11,
    kHonorarpauschale = 12,
    kHonorarsatzLpAnr = 13,
    kHonorarsatzNlpAnr = 14,
    kHonorarsatzNpAnr = 15,
    kHonorarstueckkoAnr = 16,
    kHonorargarantieAnr = 17,
    kSonstigeKosten = 18,
    kSonstigeErloese = 19,
    kMehrwertsteuersatz = 20,
    kVertriebskostensatzNp = 21,
    kWerbekostensatzNp = 22,
    kGemeinkostensatzNp = 23,
    kGewinnsatzNp = 24,
    kDeckungsbeitrag = 25,
  };
};

struct Result {
  enum : int {
    kUmsatz = 0,
    kVertriebskosten = 1,
    kWerbekosten = 2,
    kHerstellungskosten = 3,
    kHonorarkosten = 4,
    kSonstigeKosten = 5,
    kSonstigeErloese = 6,
    kDeckungsbeitrag = 7,
    kDeckungsspanne = 8,
    kGemeinkosten = 9,
    kGewinn = 10,
    kGewinnspanne = 11,
    kInvestitionskosten = 12,
    kAbsatzhonAnr = 13,
    kDruckauflage = 14,
    kMultiplikator = 15,
    kDsLadenpreis = 16,
    kDsVerkaufsauflage = 17,
    kMindestLpI = 18,
    kMindestLpII = 19,
    kDeckungsauflageI = 20,
    kDeckungsauflageII = 21,
    kVerkaufsauflageI = 22,
    kVerkaufsauflageII = 23,
    kDbLadenpreis = 24,
    kDbVerkaufsauflage = 25,
  };
};

}  // namespace zelvora
