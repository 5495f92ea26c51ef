#pragma once

// PiggyBankItem: the new store's entry of a purchasable piggy bank, bound to the bank's product; its
// click opens the bank's purchase popup (m_BuyScreen, PiggyBankPopup) with [bank id].

#include "store/StoreItem.h"

#include <string>

class PiggyBankItem final : public StoreItem
{
public:
    // The bank's product ("ProductID" of its tuning) through StoreItem::InitializeProductID; a bank
    // without a product binds none, with a warning.
    void Initialize(const std::string& piggyID);
    void SetUpProductInfo(const std::shared_ptr<CatalogProduct>& product) override;
    void OnClick() override;
    const std::string& PiggyID() const { return m_PiggyID; }

    // Registers the component type "PiggyBankItem" and its fields.
    static void RegisterType();

private:
    std::string m_PiggyID;
};
