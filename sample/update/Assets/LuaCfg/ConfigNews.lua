return {text = "New in 1.0.1: the lanterns are lit."}
