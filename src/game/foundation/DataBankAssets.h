#pragma once
// Asset types of the data bank, loadable from JSON:
//   {"name": "Total Money", "type": "IntScriptableData", "value": 0}
//   {"name": "levelOver", "type": "BoolScriptableEvent", "value": true}
// "useNameAsKey": false makes the asset object its own key.
namespace game {

// Registers the loaders with the asset registry (once).
void RegisterDataBankAssetTypes();
// Makes every declared data-bank asset, pushing authored values into the stores before any
// gameplay code reads them.
void EnableAllDataBankAssets();

}  // namespace game
