D10             Round           2               2               
D11             Round           0.8             0.8             
D12             Rectangle       2               1.5             
D13                             2               1.5             
D14                             1.6             1.6             
D15                             1.6             1.6             
D16             Oval            3               1.5             
D17             Round           0               0               
D18                             3               2               
D19             Oval            1.2             0.6             
D70             Round           0.1             0.1             
D71             Round           0.5             0.5             
